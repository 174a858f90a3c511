/*
 * Builds the interface pieces the screens share, by adding elements under a given parent and
 * handing back the component or object the caller goes on to wire. The picture, label and button
 * builders follow one path: create the element, place it by anchor, position and size, then add
 * what it draws and, where it is pressed, a button. A tap lands on the button's own image, because
 * the pictures and labels laid over it have raycasts off. Windows begin hidden behind a
 * CanvasGroup, and BindToWindow links a click to one of them. The two icons at the end are painted
 * from distance functions.
 */
#include "game/content/screens_kit.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/text.h"
#include "game/ui/window.h"

namespace game::content::kit {

namespace sdf = engine::ui::sdf;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Awake dereferences button, so it must be set before the component wakes. The handler reads
// window and opens at the click, not at subscription, so both have to be valid for as long as the
// button can be pressed.
class WindowButtonBinding : public engine::Component {
 public:
  engine::ui::Button* button = nullptr;
  Window* window = nullptr;
  bool opens = true;

  void Awake() override {
    _subscriptions += button->onClick.Subscribe([this] { opens ? window->Open() : window->Close(); });
  }
};

}  // namespace

// The component is added before its fields are filled, so call this where Awake cannot run in
// between; BuildPrivacyPanel calls it inside a runtime.Build callback.
void BindToWindow(engine::ui::Button& button, Window& window, bool opens) {
  auto& binding = button.gameObject().AddComponent<WindowButtonBinding>();
  binding.button = &button;
  binding.window = &window;
  binding.opens = opens;
}

engine::ui::Image& AddPicture(engine::Runtime& rt, GameObject& parent, const char* name,
                              std::shared_ptr<const engine::Sprite> sprite, Vector2 position, Vector2 size) {
  GameObject& object = engine::ui::CreateElement(rt, name, parent);
  engine::ui::PlaceElement(object, {0.5f, 0.5f}, position, size);
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(std::move(sprite));
  // This makes size a box to fit into rather than the drawn size: a square sprite given 300 x 200
  // shows at 200 x 200.
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

engine::ui::Text& AddLabel(engine::Runtime& rt, GameObject& parent, const char* name, const std::string& text,
                           Vector2 position, Vector2 size, float fontSize, const Color& color) {
  GameObject& object = engine::ui::CreateElement(rt, name, parent);
  engine::ui::PlaceElement(object, {0.5f, 0.5f}, position, size);
  auto& label = object.AddComponent<engine::ui::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label.SetWrap(true);
  // The second value is the floor for shrinking: a label asked for at 88 may drop to 52.8, and no
  // further, to fit its box.
  label.SetBestFit(true, fontSize * 0.6f);
  label.SetRaycastTarget(false);
  return label;
}

engine::ui::Button& AddPillButton(engine::Runtime& rt, GameObject& parent, const char* name, const std::string& text,
                                  const Color& color, Vector2 position, Vector2 size) {
  GameObject& object = engine::ui::CreateElement(rt, name, parent);
  engine::ui::PlaceElement(object, {0.5f, 0.5f}, position, size);
  auto& image = object.AddComponent<engine::ui::Image>();
  // The corners meet in the middle of the sides: a true pill at this height.
  image.SetSprite(engine::ui::RoundedRectSprite(160, 160, 79, color));
  image.SetType(engine::ui::ImageType::Sliced);
  // Scales the sliced corners to the button's height. At the default 150 the multiplier is about
  // 1.07, so a 79-pixel corner comes out near 74 units, just under half the height. Without it,
  // the corners would suit only a height of 160.
  image.SetPixelsPerUnitMultiplier(160 / size.y);
  auto& button = object.AddComponent<engine::ui::Button>();
  // At 560 x 150 the label gets a 500 x 130 box and size 60, which may shrink to 36. AddLabel
  // turns wrapping on, so it is turned off here to keep the caption on one line.
  AddLabel(rt, object, "Label", text, {0, 4}, size - Vector2{60, 20}, size.y * 0.4f, Color::White()).SetWrap(false);
  return button;
}

engine::ui::Button& AddCloseButton(engine::Runtime& rt, GameObject& card, const char* name) {
  GameObject& object = engine::ui::CreateElement(rt, name, card);
  engine::ui::PlaceElement(object, {1, 1}, {-78, -78}, {124, 124});
  object.AddComponent<engine::ui::Image>().SetSprite(engine::ui::CircleSprite(128, kBlush));
  auto& button = object.AddComponent<engine::ui::Button>();
  AddPicture(rt, object, "Cross", engine::ui::IconSprite(engine::ui::Icon::Cross, 96, kInk), {0, 0}, {64, 64});
  return button;
}

engine::ui::Button& AddRoundButton(engine::Runtime& rt, GameObject& parent, const char* name, Vector2 anchor,
                                   Vector2 position, float diameter, const Color& color,
                                   std::shared_ptr<const engine::Sprite> icon) {
  GameObject& object = engine::ui::CreateElement(rt, name, parent);
  engine::ui::PlaceElement(object, anchor, position, {diameter, diameter});
  object.AddComponent<engine::ui::Image>().SetSprite(engine::ui::CircleSprite(160, color));
  auto& button = object.AddComponent<engine::ui::Button>();
  // A square box of 0.6 of the diameter has a half diagonal of about 0.42, inside the disc's
  // radius of 0.5, so even an icon's corners stay on the disc.
  AddPicture(rt, object, "Icon", std::move(icon), {0, 0}, Vector2{diameter, diameter} * 0.6f);
  return button;
}

// The root must already have a RectTransform, as objects from CreateElement do. The group's three
// settings belong together: alpha alone would hide the window but leave it catching touches over
// the whole screen.
Window& AddBareWindow(GameObject& root) {
  root.GetComponent<engine::ui::RectTransform>()->Stretch();
  // Authored closed: transparent and untouchable until the first Open.
  auto& group = root.AddComponent<engine::ui::CanvasGroup>();
  group.SetAlpha(0);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  return root.AddComponent<Window>();
}

// Children are created from back to front: backdrop, shadow, card. The Window stays on the root
// and is not returned, so a caller that needs it fetches it from there, as BuildPrivacyPanel does.
GameObject& AddWindowFrame(engine::Runtime& rt, GameObject& root, Vector2 cardSize) {
  AddBareWindow(root);
  GameObject& backdrop = engine::ui::CreateElement(rt, "Backdrop", root);
  backdrop.GetComponent<engine::ui::RectTransform>()->Stretch();
  backdrop.AddComponent<engine::ui::Image>().SetColor(kBackdrop);

  GameObject& shadow = engine::ui::CreateElement(rt, "Shadow", root);
  // The shadow is 8 units larger on each side and centred 26 lower than the card. With a 960-high
  // card it reaches down to -474 against the card's -440, so 34 units show below and none above.
  // Its corner radius of 72 is the card's 64 plus those 8.
  engine::ui::PlaceElement(shadow, {0.5f, 0.5f}, {0, 14}, cardSize + Vector2{16, 16});
  auto& shadowImage = shadow.AddComponent<engine::ui::Image>();
  shadowImage.SetSprite(engine::ui::RoundedRectSprite(160, 160, 72, kShadow));
  shadowImage.SetType(engine::ui::ImageType::Sliced);
  shadowImage.SetRaycastTarget(false);

  GameObject& card = engine::ui::CreateElement(rt, "Card", root);
  engine::ui::PlaceElement(card, {0.5f, 0.5f}, {0, 40}, cardSize);
  auto& cardImage = card.AddComponent<engine::ui::Image>();
  cardImage.SetSprite(engine::ui::RoundedRectSprite(160, 160, 64, kCard, 8, kCardEdge));
  cardImage.SetType(engine::ui::ImageType::Sliced);
  return card;
}

// A gear with eight rounded teeth.
std::shared_ptr<engine::Sprite> GearSprite() {
  return engine::ui::SpriteOf(engine::ui::BakedImage("service gear", [] {
    auto image = engine::ui::BlankImage(kIconSize, kIconSize, Color::White(), "Gear");
    engine::ui::PaintShape(
        *image,
        [](const Vector2& p) {
          const Vector2 q = p - kIconCentre;
          float d = sdf::Circle(q, {0, 0}, 70);
          for (int tooth = 0; tooth < 8; ++tooth) {
            const float angle = tooth * engine::mathf::Pi / 4;
            // Turns the sample point instead of the tooth, so one box at the top serves all eight.
            // For tooth 2 the angle is 90 degrees, and the point (84, 0) turns to (0, 84), the
            // middle of that box. The box starts 62 from the centre, inside the disc of 70, so no
            // gap opens at its root.
            const Vector2 turned{q.x * std::cos(angle) - q.y * std::sin(angle),
                                 q.x * std::sin(angle) + q.y * std::cos(angle)};
            d = sdf::Union(d, sdf::RoundedBox(turned, {0, 84}, {19, 22}, 7));
          }
          // The hole is cut after the teeth are joined, so it goes through the finished outline.
          return sdf::Subtract(d, sdf::Circle(q, {0, 0}, 28));
        },
        Color::White());
    return image;
  }));
}

// Four rounded tiles, as a phone shows its apps.
std::shared_ptr<engine::Sprite> AppsSprite() {
  return engine::ui::SpriteOf(engine::ui::BakedImage("service apps", [] {
    auto image = engine::ui::BlankImage(kIconSize, kIconSize, Color::White(), "Apps");
    engine::ui::PaintShape(
        *image,
        [](const Vector2& p) {
          // A distance far outside any shape, so the first union simply yields the first tile.
          float d = 1e3f;
          // The centres lie 44 either side of 128. With a half size of 34 the tiles cover 50 to
          // 118 and 138 to 206, leaving a gap of 20 between them.
          for (float x : {84.0f, 172.0f})
            for (float y : {84.0f, 172.0f}) d = sdf::Union(d, sdf::RoundedBox(p, {x, y}, {34, 34}, 14));
          return d;
        },
        Color::White());
    return image;
  }));
}

}  // namespace game::content::kit
