/*
 * Drives touches and keys through the runtime and checks which element receives them. A touch goes
 * to the topmost graphic that accepts raycasts under it, and a click needs press and release on
 * the same element. The button, toggle and input field tests build on that routing: they press,
 * run frames and then look at recorded callbacks or the visible state. Code paths such as Click
 * and the quiet setters are checked beside the touch paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_find.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing_support::UiTest;

class EventRouting : public UiTest {
 protected:
  // A button that counts its clicks.
  Button& CountingButton(const std::string& name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
    // The image gives the button something for a raycast to hit. The handler copies the name, so
    // it stays valid after this call returns.
    GameObject& object = Box(name, position, size, parent);
    object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    _subscriptions.push_back(button.onClick.Subscribe([this, name] { clicks.push_back(name); }));
    return button;
  }

  std::vector<std::string> clicks;

 private:
  // Declared after clicks and therefore destroyed before it, so the handles are gone before the
  // list their handlers write to.
  std::vector<Subscription> _subscriptions;
};

TEST_F(EventRouting, TheTopmostReceivingGraphicTakesTheTouch) {
  Image& back = ImageBox("Back", {0, 0}, {500, 500});
  Image& front = ImageBox("Front", {100, 100}, {200, 200});
  EXPECT_EQ(EventSystem::RaycastTop(runtime, {150, 150}), &front) << "the later sibling is on top";
  // Front covers 100 to 300 in both directions, so (400, 400) is on Back alone and (700, 700) is
  // outside both.
  EXPECT_EQ(EventSystem::RaycastTop(runtime, {400, 400}), &back);
  EXPECT_EQ(EventSystem::RaycastTop(runtime, {700, 700}), nullptr);

  GameObject& popupCanvas = CreateCanvas(runtime, "Popup", 10);
  GameObject& cover = CreateElement(runtime, "Cover", popupCanvas);
  // Fills its canvas, so the point already tested on Front is now covered by the popup as well.
  cover.GetComponent<RectTransform>()->Stretch();
  Image& coverImage = cover.AddComponent<Image>();
  coverImage.SetColor(Color::Clear());
  EXPECT_EQ(EventSystem::RaycastTop(runtime, {150, 150}), &coverImage)
      << "a higher canvas is on top, and an invisible colour still takes touches";
}

// One way of keeping a front image from taking touches. The lambdas capture nothing, which lets
// them convert to this plain function pointer.
struct SkipCase {
  const char* name;
  void (*hide)(Image& front, CanvasGroup& holder);
};

TEST_F(EventRouting, ElementsThatDoNotReceiveTouchesLetThemThrough) {
  const SkipCase cases[] = {
      {"own group does not receive touches",
       [](Image& front, CanvasGroup&) { front.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }},
      {"a parent's group does not receive touches",
       [](Image&, CanvasGroup& holder) { holder.SetBlocksRaycasts(false); }},
      {"not a raycast target", [](Image& front, CanvasGroup&) { front.SetRaycastTarget(false); }},
      {"graphic disabled", [](Image& front, CanvasGroup&) { front.SetEnabled(false); }},
      {"object inactive", [](Image& front, CanvasGroup&) { front.gameObject().SetActive(false); }},
  };
  for (const SkipCase& c : cases) {
    GameObject& layer = Box(std::string("Layer ") + c.name, {0, 0}, {1080, 1920});
    Image& back = ImageBox("Back", {0, 0}, {500, 500}, &layer);
    GameObject& holder = Box("Holder", {0, 0}, {1080, 1920}, &layer);
    Image& front = ImageBox("Front", {100, 100}, {200, 200}, &holder);
    // Each case gets a group on the holder, even if it leaves it alone, so the cases that do not
    // touch it also show that a plain group lets the front image be skipped for its own reason.
    c.hide(front, holder.AddComponent<CanvasGroup>());
    EXPECT_EQ(EventSystem::RaycastTop(runtime, {150, 150}), &back) << c.name;
    // Switched off so that the images of this round cannot take the touch in the next one.
    layer.SetActive(false);
  }
}

TEST_F(EventRouting, AFingerDownAndUpOnTheSameButtonClicksIt) {
  Button& start = CountingButton("StartButton", {100, 100}, {300, 150});
  Press({200, 150});
  EXPECT_TRUE(start.IsPressed());
  EXPECT_TRUE(EventSystem::Current()->IsPointerOverUI());
  EXPECT_TRUE(clicks.empty()) << "no click while the finger is down";
  Release();
  EXPECT_EQ(clicks, (std::vector<std::string>{"StartButton"}));
  EXPECT_FALSE(start.IsPressed());
}

TEST_F(EventRouting, AClickNeedsTheFingerToComeUpOnTheElementItWentDownOn) {
  Button& left = CountingButton("Left", {0, 0}, {200, 200});
  CountingButton("Right", {400, 0}, {200, 200});

  Press({100, 100});
  // x 500 is on Right, which covers 400 to 600, so the release does happen over a button, just not
  // the one pressed.
  MoveTo({500, 100});
  EXPECT_FALSE(left.IsPressed()) << "the finger slid off";
  Release();
  EXPECT_TRUE(clicks.empty()) << "down on one button, up on another";

  Press({100, 100});
  MoveTo({500, 100});
  // Leaving does not cancel the press for good; returning before the release makes it count again.
  MoveTo({100, 100});
  EXPECT_TRUE(left.IsPressed()) << "back on it";
  Release();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));

  clicks.clear();
  // Outside both buttons, so no element holds the press when the finger slides onto Left.
  Press({900, 900});
  MoveTo({100, 100});
  Release();
  EXPECT_TRUE(clicks.empty()) << "a touch that began on empty screen clicks nothing";
}

TEST_F(EventRouting, ALockedButtonSwallowsTheTouchWithoutClicking) {
  CountingButton("Under", {0, 0}, {400, 400});
  GameObject& window = Box("Window", {0, 0}, {400, 400});
  CanvasGroup& group = window.AddComponent<CanvasGroup>();
  Button& over = CountingButton("Over", {0, 0}, {400, 400}, &window);

  // Being interactable and blocking raycasts are separate switches: with the first one off the
  // touch still stops at Over, which refuses to click.
  group.SetInteractable(false);
  Tap({200, 200});
  EXPECT_TRUE(clicks.empty()) << "the window still receives touches, so the button under it gets none";
  EXPECT_FALSE(over.Click()) << "code clicks obey the same lock";

  group.SetBlocksRaycasts(false);
  Tap({200, 200});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Under"})) << "touches pass a window that does not receive them";

  // The group is fully open again, so the lock tested next can come from the button's own flag
  // alone. The count stays at 1 because neither Over nor Under gets a click.
  group.SetInteractable(true);
  group.SetBlocksRaycasts(true);
  over.SetInteractable(false);
  Tap({200, 200});
  EXPECT_EQ(clicks.size(), 1u) << "the button's own flag locks it too";
}

TEST_F(EventRouting, ButtonsAreFoundByNameAndClickedFromCode) {
  CountingButton("ContinueButton", {0, 0}, {100, 100});
  Button* found = FindButton(runtime, "ContinueButton");
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->Click());
  EXPECT_EQ(clicks, (std::vector<std::string>{"ContinueButton"}));
  EXPECT_EQ(FindButton(runtime, "NoSuchButton"), nullptr);
  found->gameObject().SetActive(false);
  EXPECT_EQ(FindButton(runtime, "ContinueButton"), nullptr) << "inactive objects are not searched";
}

TEST_F(EventRouting, APressedButtonIsTintedAndShrinksUntilReleased) {
  Button& button = CountingButton("Tinted", {0, 0}, {200, 200});
  auto& image = *button.gameObject().GetComponent<Image>();
  auto& rect = *button.gameObject().GetComponent<RectTransform>();
  Press({100, 100});
  // The tint and scale are checked after a run of frames, when the change has had time to finish;
  // the tint must then match the pressed colour exactly.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(image.Tint(), button.Colors().pressed);
  EXPECT_NEAR(rect.VisualScale(), button.PressScale(), 1e-3f);
  // One unit inside the corner of the full 200 by 200 box: raycasts go by the layout rectangle and
  // not by VisualScale.
  EXPECT_EQ(EventSystem::RaycastTop(runtime, {199, 199}), &image) << "the shrunk look does not shrink the touch area";
  Release();
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(image.Tint(), button.Colors().normal);
  EXPECT_NEAR(rect.VisualScale(), 1.0f, 1e-3f);

  // No touch is involved here: the disabled tint follows from the flag once frames have run.
  button.SetInteractable(false);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(image.Tint(), button.Colors().disabled);
}

TEST_F(EventRouting, AToggleFlipsOnEachTapAndShowsItsCheckMark) {
  GameObject& box = Box("SoundToggle", {0, 0}, {100, 100});
  box.AddComponent<Image>();
  Image& check = ImageBox("Check", {10, 10}, {80, 80}, &box);
  // The check mark covers the point tapped below. It must let touches through so that they land on
  // the box, which carries the toggle.
  check.SetRaycastTarget(false);
  Toggle& toggle = box.AddComponent<Toggle>();
  toggle.SetCheckGraphic(&check);
  std::vector<bool> values;
  Subscription subscription = toggle.onValueChanged.Subscribe([&](bool on) { values.push_back(on); });

  // The toggle starts switched on, so the first tap reports false and the second true.
  Tap({50, 50});
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_FALSE(check.Enabled());
  Tap({50, 50});
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
  EXPECT_TRUE(check.Enabled());

  // The value goes from true to false without a callback, and SetIsOn(false) then finds nothing to
  // change. The check mark follows the quiet change all the same.
  toggle.SetIsOnWithoutNotify(false);
  toggle.SetIsOn(false);
  EXPECT_EQ(values.size(), 2u) << "restoring a value, or setting the same one, raises nothing";
  EXPECT_FALSE(check.Enabled());
}

// Adds one input field with its label and records the texts its two events report. The base
// fixture's subscriptions are private, so this class keeps its own.
class TextInput : public EventRouting {
 protected:
  TextInput() {
    GameObject& object = Box("ValueField", {0, 0}, {600, 100});
    object.AddComponent<Image>();
    Text& label = Box("Label", {0, 0}, {600, 100}, &object).AddComponent<Text>();
    field = &object.AddComponent<InputField>();
    field->SetTextComponent(&label);
    _subscriptions += field->onValueChanged.Subscribe([this](const std::string& text) { changes.push_back(text); });
    _subscriptions += field->onEndEdit.Subscribe([this](const std::string& text) { ended.push_back(text); });
  }
  // The text is handed to Input first and the frame after it lets the focused field take it in.
  // Key works the same way for a single key press.
  void Type(const std::string& text) {
    Input::TypeText(text);
    Frame();
  }
  void Key(KeyCode key) {
    Input::PressKey(key);
    Frame();
  }

  InputField* field = nullptr;
  std::vector<std::string> changes, ended;

 private:
  Subscriptions _subscriptions;
};

TEST_F(TextInput, TypingGoesInOnlyWhileFocusedAndReturnEndsTheEdit) {
  Type("ignored");
  EXPECT_EQ(field->GetText(), "");
  Tap({300, 50});
  ASSERT_TRUE(field->IsFocused());
  // Every edit reports the whole text and not the character: "4", "42", "4" after Backspace, then
  // "47".
  Type("4");
  Type("2");
  Key(KeyCode::Backspace);
  Type("7");
  EXPECT_EQ(field->GetText(), "47");
  EXPECT_EQ(changes, (std::vector<std::string>{"4", "42", "4", "47"}));
  EXPECT_EQ(field->TextComponent()->GetText(), "47");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"47"}));
}

TEST_F(TextInput, ATouchElsewhereEndsTheEditAndCodeCanSetTextQuietly) {
  Tap({300, 50});
  // Far outside the 600 by 100 field, so focus is lost. The edit ends with one callback although
  // no text was typed.
  Tap({900, 1500});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended.size(), 1u);
  field->SetTextWithoutNotify("3.5");
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(field->TextComponent()->GetText(), "3.5");
}

// The field holds the text in before, typed is entered at its end, and after is what must remain.
struct FilterCase {
  ContentType type;
  const char* before;
  const char* typed;
  const char* after;
};

TEST_F(TextInput, ContentTypeAndLimitFilterWhatIsTyped) {
  // Characters are dropped one by one and the rest is kept. "-12a3.4" loses the letter and the
  // point, leaving "-1234"; a minus typed after "5" is refused because it is not at the start;
  // "1.2.5" keeps its first point and becomes "1.25". Standard text keeps the accented letter and
  // loses the tab.
  const FilterCase cases[] = {
      {ContentType::IntegerNumber, "", "-12a3.4", "-1234"}, {ContentType::IntegerNumber, "5", "-", "5"},
      {ContentType::DecimalNumber, "", "1.2.5", "1.25"},    {ContentType::Alphanumeric, "", "ab c!9", "abc9"},
      {ContentType::Standard, "", "héllo\t!", "héllo!"},
  };
  // One tap serves the whole loop: changing the content type or setting the text quietly leaves
  // the focus where it is.
  Tap({300, 50});
  for (const FilterCase& c : cases) {
    field->SetContentType(c.type);
    field->SetTextWithoutNotify(c.before);
    Type(c.typed);
    EXPECT_EQ(field->GetText(), c.after) << "typing " << c.typed;
  }
  field->SetContentType(ContentType::Standard);
  // The limit cuts off the end of what is typed: "abcdef" arrives in one piece and its first three
  // characters stay.
  field->SetCharacterLimit(3);
  field->SetTextWithoutNotify("");
  Type("abcdef");
  EXPECT_EQ(field->GetText(), "abc");
}

}  // namespace
}  // namespace engine::ui
