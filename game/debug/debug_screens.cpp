/*
 * Assembles two debug windows out of a few small helpers that create an element, place it and
 * attach its components. AddWindow supplies the shared frame, and each window's builder then adds
 * its own content and the component that drives it. The feature rows are made here, straight from
 * the bound list, while the inspector gets only an empty list and two row templates that it
 * instantiates later by name. Both windows hang under one canvas, which also carries the key
 * handler and the release-build switch.
 */
#include "game/debug/debug_screens.h"

#include <memory>
#include <string>

#include "engine/core/function.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/config/features_list_config.h"
#include "game/debug/debug_features_toggle_window.h"
#include "game/debug/debug_window_keys.h"
#include "game/debug/hide_debug_on_prod.h"
#include "game/debug/scriptable_inspector.h"
#include "game/ui/window.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

// A tester's tool, not a player's screen: a calm dark card with bright controls.
const Color kPanel = Color::Hex("#2b2440f2");
const Color kRow = Color::Hex("#3a3254");
const Color kInk = Color::Hex("#fff6fb");
const Color kSoftInk = Color::Hex("#c9bfe0");
const Color kAccent = Color::Hex("#7fd6bd");
const Color kWarm = Color::Hex("#ff8fb1");
const Color kBackdrop = Color::Hex("#140f2080");
// Clear of the banner strip at the bottom.
const Vector2 kCardSize{980, 1560};
const Vector2 kCardPosition{0, 90};

ui::Text& AddText(engine::Runtime& rt, GameObject& parent, const char* name, const std::string& text, Vector2 anchor,
                  Vector2 position, Vector2 size, float fontSize, const Color& color,
                  ui::TextAnchor alignment = ui::TextAnchor::MiddleLeft) {
  GameObject& object = ui::CreateElement(rt, name, parent);
  ui::PlaceElement(object, anchor, position, size);
  auto& label = object.AddComponent<ui::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetAlignment(alignment);
  // Half the nominal size is the bound for shrinking, so a 44 label gets 22 and a 64 title gets
  // 32.
  label.SetBestFit(true, fontSize * 0.5f);
  // Labels lie over buttons and input fields, so they must let the touch through to the control
  // behind.
  label.SetRaycastTarget(false);
  return label;
}

ui::Image& AddPanel(engine::Runtime& rt, GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                    Vector2 size, const Color& color, float radius = 24) {
  GameObject& object = ui::CreateElement(rt, name, parent);
  ui::PlaceElement(object, anchor, position, size);
  auto& image = object.AddComponent<ui::Image>();
  image.SetSprite(ui::RoundedRectSprite(128, 128, radius, color));
  image.SetType(ui::ImageType::Sliced);
  return image;
}

ui::Button& AddButton(engine::Runtime& rt, GameObject& parent, const char* name, const std::string& text,
                      Vector2 anchor, Vector2 position, Vector2 size, const Color& color,
                      engine::Function<void()> action) {
  // Nearly half the height as radius gives round ends: 44 for a button 90 high, 59 for one 120
  // high. The sprite is 128 wide and high, so a radius should stay below 64.
  ui::Image& image = AddPanel(rt, parent, name, anchor, position, size, color, size.y / 2 - 1);
  auto& button = image.gameObject().AddComponent<ui::Button>();
  // The label is inset by 20 at each side and 8 above and below, so a 420 by 120 button leaves it
  // 380 by 104.
  AddText(rt, image.gameObject(), "Label", text, {0.5f, 0.5f}, {0, 0}, size - Vector2{40, 16}, 44, kInk,
          ui::TextAnchor::MiddleCenter);
  // DebugButtonAction subscribes in its Awake and skips a null button, so `button` has to be set
  // before Awake runs.
  auto& binding = image.gameObject().AddComponent<DebugButtonAction>();
  binding.button = &button;
  binding.action = std::move(action);
  return button;
}

// A closed window over the whole screen: backdrop and card. Returns the card.
GameObject& AddWindow(engine::Runtime& rt, GameObject& root, const std::string& title) {
  // The root must already have a RectTransform, as one made by CreateElement does; the result is
  // dereferenced unchecked.
  root.GetComponent<ui::RectTransform>()->Stretch();
  auto& group = root.AddComponent<ui::CanvasGroup>();
  // Invisible, inert and transparent to raycasts, so the closed window doesn't swallow touches
  // meant for the screens below it.
  group.SetAlpha(0);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  auto& window = root.AddComponent<Window>();
  GameObject& backdrop = ui::CreateElement(rt, "Backdrop", root);
  backdrop.GetComponent<ui::RectTransform>()->Stretch();
  backdrop.AddComponent<ui::Image>().SetColor(kBackdrop);
  GameObject& card = AddPanel(rt, root, "Card", {0.5f, 0.5f}, kCardPosition, kCardSize, kPanel, 40).gameObject();
  AddText(rt, card, "Title", title, {0.5f, 1}, {-60, -80}, {820, 100}, 64, kInk);
  // The lambda refers to the Window component itself, not to a local copy. The button sits under
  // the same root, so the two belong to one object tree.
  AddButton(rt, card, "DebugCloseButton", "Close", {1, 1}, {-130, -80}, {200, 90}, kWarm,
            [&window] { window.Close(); });
  return card;
}

// ---- feature toggles

ui::Toggle& AddToggleRow(engine::Runtime& rt, GameObject& list, const FeaturesDefinitions& entry, float y) {
  GameObject& row = AddPanel(rt, list, "FeatureRow", {0.5f, 1}, {0, y}, {880, 110}, kRow).gameObject();
  AddText(rt, row, "Feature", entry.FeatureId, {0, 0.5f}, {330, 14}, {600, 70}, 46, kInk);
  // This line shows the list's own default, which can differ from the toggle beside it: that one
  // takes the effective state in DebugFeaturesToggleWindow::Start.
  AddText(rt, row, "Default", entry.IsEnabled ? "on by default" : "off by default", {0, 0.5f}, {330, -30}, {600, 40},
          28, kSoftInk);
  GameObject& box = ui::CreateElement(rt, "FeatureToggle_" + entry.FeatureId, row);
  ui::PlaceElement(box, {1, 0.5f}, {-80, 0}, {84, 84});
  auto& boxImage = box.AddComponent<ui::Image>();
  boxImage.SetSprite(ui::RoundedRectSprite(96, 96, 20, Color::White()));
  auto& toggle = box.AddComponent<ui::Toggle>();
  toggle.SetTargetGraphic(&boxImage);
  GameObject& check = ui::CreateElement(rt, "Check", box);
  ui::PlaceElement(check, {0.5f, 0.5f}, {0, 0}, {64, 64});
  auto& checkImage = check.AddComponent<ui::Image>();
  checkImage.SetSprite(ui::IconSprite(ui::Icon::Check, 96, Color::Hex("#3fb58f")));
  // A tap on the mark has to reach the box behind it, which carries the toggle.
  checkImage.SetRaycastTarget(false);
  toggle.SetCheckGraphic(&checkImage);
  return toggle;
}

Window& BuildFeaturesWindow(engine::Runtime& runtime, GameObject& canvas) {
  // The star applies to the result of GetComponent, which finds the Window that AddWindow put on
  // the root. The parent passed to the builder is unused, since the root goes under `canvas`.
  return *runtime
              .Build([&canvas](engine::Runtime& rt, engine::Transform*) -> GameObject& {
                GameObject& root = ui::CreateElement(rt, "DebugFeaturesWindow", canvas);
                GameObject& card = AddWindow(rt, root, "Features");
                auto& toggles = root.AddComponent<DebugFeaturesToggleWindow>();
                // With no list bound the window still opens, just without rows, and its reset
                // button does nothing.
                if (const auto* features = rt.container().TryResolve<FeaturesListConfig>()) {
                  // Rows step down from the card's top at -200, -330, -460 and so on, 110 high
                  // with a gap of 20. The list doesn't scroll: the eighth row is centred at -1110
                  // and ends at -1165, while the hint begins near -1270, so a ninth would run into
                  // it.
                  float y = -200;
                  for (const FeaturesDefinitions& entry : features->featuresList) {
                    // Toggles must be pushed in list order with no entry skipped, because the
                    // window component matches them to features by index alone.
                    toggles.featureToggles.push_back(&AddToggleRow(rt, card, entry, y));
                    y -= 130;
                  }
                }
                AddText(rt, card, "Hint", "Features the installers read take hold on the next run.", {0.5f, 0},
                        {0, 260}, {860, 60}, 34, kSoftInk, ui::TextAnchor::MiddleCenter);
                AddButton(rt, card, "DebugFeaturesResetButton", "Reset", {0.5f, 0}, {0, 140}, {420, 120}, kAccent,
                          [&toggles] { toggles.ResetAllValues(); });
                return root;
              })
              .GetComponent<Window>();
}

// ---- inspector

void RegisterInspectorTemplates(engine::Runtime& runtime) {
  // Both templates are registered together, so finding the first is enough to know that the second
  // exists too.
  if (runtime.HasTemplate(kInspectorNameTemplate)) return;
  runtime.RegisterTemplate(kInspectorNameTemplate, [](engine::Runtime& rt, engine::Transform* parent) -> GameObject& {
    GameObject& row = rt.CreateObject("InspectorName", parent);
    // ScriptableInspectorList::Add positions a row through its RectTransform and leaves a row
    // without one unplaced.
    row.AddComponent<ui::RectTransform>();
    auto& widget = row.AddComponent<ScriptableInspectorNameWidget>();
    widget._label = &AddText(rt, row, "Name", "", {0.5f, 0.5f}, {0, -8}, {880, 70}, 44, kAccent);
    return row;
  });
  runtime.RegisterTemplate(kInspectorFieldTemplate, [](engine::Runtime& rt, engine::Transform* parent) -> GameObject& {
    GameObject& row = rt.CreateObject("InspectorField", parent);
    row.AddComponent<ui::RectTransform>();
    auto& widget = row.AddComponent<ScriptableInspectorFieldWidget>();
    AddPanel(rt, row, "Row", {0.5f, 0.5f}, {0, 0}, {900, 94}, kRow, 18).SetRaycastTarget(false);
    // Label and input share a row 900 wide: the label covers 20 to 560 and the input 570 to 880.
    // Widening either means moving the other.
    widget.label = &AddText(rt, row, "Label", "", {0, 0.5f}, {290, 16}, {540, 50}, 34, kInk);
    widget.details = &AddText(rt, row, "Details", "", {0, 0.5f}, {290, -24}, {540, 34}, 22, kSoftInk);
    GameObject& input = AddPanel(rt, row, "Input", {1, 0.5f}, {-175, 0}, {310, 72}, Color::White(), 16).gameObject();
    auto& field = input.AddComponent<ui::InputField>();
    field.SetTargetGraphic(input.GetComponent<ui::Image>());
    field.SetTextComponent(&AddText(rt, input, "Text", "", {0.5f, 0.5f}, {0, 0}, {280, 60}, 34, Color::Hex("#2b2440")));
    // The widget's Awake subscribes to the input only if this pointer is already set.
    widget.field = &field;
    return row;
  });
}

Window& BuildInspectorWindow(engine::Runtime& runtime, GameObject& canvas) {
  // The list instantiates its rows by template name in Start, so the templates have to exist
  // before then.
  RegisterInspectorTemplates(runtime);
  return *runtime
              .Build([&canvas](engine::Runtime& rt, engine::Transform*) -> GameObject& {
                GameObject& root = ui::CreateElement(rt, "DebugInspectorWindow", canvas);
                GameObject& card = AddWindow(rt, root, "Configuration");
                AddText(rt, card, "Hint", "Edits last for this run. Drag or use the arrow keys to scroll.", {0.5f, 1},
                        {0, -160}, {880, 50}, 30, kSoftInk, ui::TextAnchor::MiddleCenter);
                GameObject& view = ui::CreateElement(rt, "InspectorScrollView", card);
                auto& viewRect = ui::PlaceElement(view, {0.5f, 0.5f}, {0, -90}, {920, 1300});
                // Clips the rows that scroll beyond the view, as the list is usually meant to be
                // taller than its 1300 units.
                view.AddComponent<ui::RectMask>();
                GameObject& list = ui::CreateElement(rt, "InspectorList", view);
                auto& listRect = *list.GetComponent<ui::RectTransform>();
                // Stretched across the view's width and hung from its top edge, the list grows
                // downward, and an anchored y of 0 shows its first row. Its height stays 0 until
                // DrawFields has added the rows.
                listRect.SetAnchors({0, 1}, {1, 1});
                listRect.SetPivot({0.5f, 1});
                listRect.SetSizeDelta({0, 0});
                auto& fields = list.AddComponent<ScriptableInspectorList>();
                fields.namePrefab = kInspectorNameTemplate;
                fields.fieldPrefab = kInspectorFieldTemplate;
                // Has to sit on the root beside the Window, because its Awake looks for the Window
                // on its own object.
                auto& window = root.AddComponent<ScriptableInspectorWindow>();
                window.scrollViewObject = &viewRect.gameObject();
                window.content = &listRect;
                return root;
              })
              .GetComponent<Window>();
}

}  // namespace

GameObject& BuildDebugScreens(engine::Runtime& runtime) {
  GameObject& canvas = ui::CreateCanvas(runtime, "DebugCanvas", kDebugScreensSortingOrder);
  // On the canvas rather than on each window, so that one deactivation covers both windows and the
  // key handler.
  canvas.AddComponent<HideDebugOnProd>();
  auto& keys = canvas.AddComponent<DebugWindowKeys>();
  keys.featuresWindow = &BuildFeaturesWindow(runtime, canvas);
  keys.inspectorWindow = &BuildInspectorWindow(runtime, canvas);
  return canvas;
}

}  // namespace game::content
