#include "game/content/tutorial_hand_content.h"

#include <array>

#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "game/ui/tutorial_hand.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace sdf = engine::ui::sdf;

namespace {

constexpr int kHandPixels = 256;
// The fingertip in the picture, as a share of its size: the hand's pivot, so it points exactly
// where it is placed.
constexpr Vector2 kFingertip{0.36f, 0.93f};

// A gloved cartoon hand: the index finger up and a little left, the other fingers curled into the
// palm, the thumb along its side, and a cuff; a dark outline keeps it readable on teeth and gums.
float HandShape(const Vector2& p, float grow) {
  const Vector2 tip = kFingertip * static_cast<float>(kHandPixels);
  float d = sdf::Segment(p, tip + Vector2(0, -18), {108, 120}, 21 + grow);       // index finger
  d = sdf::Union(d, sdf::RoundedBox(p, {142, 92}, {54 + grow, 46 + grow}, 34));  // palm
  for (const Vector2& knuckle : std::array<Vector2, 3>{{{134, 132}, {160, 126}, {184, 114}}})
    d = sdf::Union(d, sdf::Circle(p, knuckle, 19 + grow));                       // curled fingers
  d = sdf::Union(d, sdf::Segment(p, {92, 92}, {72, 126}, 17 + grow));            // thumb
  d = sdf::Union(d, sdf::RoundedBox(p, {156, 36}, {44 + grow, 18 + grow}, 10));  // cuff
  return d;
}

std::shared_ptr<engine::Sprite> HandSprite() {
  auto image = engine::ui::BakedImage("TutorialHand", [] {
    auto picture = engine::ui::BlankImage(kHandPixels, kHandPixels, Color::Hex("#2b2440"), "TutorialHand");
    engine::ui::PaintShape(
        *picture, [](const Vector2& p) { return HandShape(p, 7); }, Color::Hex("#2b2440"));
    engine::ui::PaintShape(
        *picture, [](const Vector2& p) { return HandShape(p, 0); }, Color::Hex("#ffffff"));
    // A soft shade down the palm's side and the cuff's colour.
    engine::ui::PaintShape(
        *picture, [](const Vector2& p) { return sdf::Intersect(HandShape(p, -2), 176 - p.x); }, Color::Hex("#e4e0f0"));
    engine::ui::PaintShape(
        *picture,
        [](const Vector2& p) {
          return sdf::RoundedBox(p, {156, 36}, {42, 16}, 9);
        },
        Color::Hex("#7cc4ff"));
    return picture;
  });
  return engine::ui::SpriteOf(std::move(image));
}

}  // namespace

GameObject& BuildTutorialHand(engine::Runtime& runtime, GameObject& canvas) {
  GameObject& root = engine::ui::CreateElement(runtime, "TutorialHand", canvas);
  // At the canvas's bottom-left corner, so that the hand's positions are canvas coordinates.
  engine::ui::PlaceElement(root, {0, 0}, {0, 0}, {0, 0});
  auto& group = root.AddComponent<engine::ui::CanvasGroup>();
  group.SetAlpha(0);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);

  GameObject& ring = engine::ui::CreateElement(runtime, "TouchRing", root);
  engine::ui::PlaceElement(ring, {0, 0}, {170, 170});
  auto& ringImage = ring.AddComponent<engine::ui::Image>();
  ringImage.SetSprite(engine::ui::RingSprite(192, 14, Color::White()));
  ringImage.SetRaycastTarget(false);

  GameObject& handObject = engine::ui::CreateElement(runtime, "Hand", root);
  auto& handRect = engine::ui::PlaceElement(handObject, {0, 0}, {340, 340});
  handRect.SetPivot(kFingertip);
  auto& handImage = handObject.AddComponent<engine::ui::Image>();
  handImage.SetSprite(HandSprite());
  handImage.SetRaycastTarget(false);

  auto& tutorial = root.AddComponent<TutorialHand>();
  tutorial.hand = &handRect;
  tutorial.ripple = &ringImage;
  tutorial.group = &group;
  return root;
}

}  // namespace game::content
