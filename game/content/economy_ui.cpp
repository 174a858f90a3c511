/*
 * Builds two stretchable UI images, a filled rounded panel and a hollow rounded frame, each as a
 * new child placed from the centre of its parent. Both use small artwork whose corners keep their
 * shape while Sliced mode stretches the rest, so one picture serves many sizes. Neither function
 * keeps state of its own; the caller gets the Image back and can go on changing it.
 */
#include "game/content/economy_ui.h"

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"

namespace game::content::economy_ui {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace sdf = engine::ui::sdf;

engine::ui::Image& AddPanel(engine::Runtime& rt, GameObject& parent, const char* name, Vector2 position, Vector2 size,
                            float radius, const Color& fill, bool touchable, float outline, const Color& outlineColor) {
  GameObject& object = engine::ui::CreateElement(rt, name, parent);
  engine::ui::PlaceElement(object, {0.5f, 0.5f}, position, size);
  auto& image = object.AddComponent<engine::ui::Image>();
  // Two corner radii plus 8 pixels leave a strip in the middle to stretch: a radius of 30 gives a
  // 68-pixel square.
  const int side = static_cast<int>(radius * 2 + 8);
  image.SetSprite(engine::ui::RoundedRectSprite(side, side, radius, fill, outline, outlineColor));
  image.SetType(engine::ui::ImageType::Sliced);
  image.SetRaycastTarget(touchable);
  return image;
}

engine::ui::Image& AddFrame(engine::Runtime& rt, GameObject& parent, const char* name, Vector2 size,
                            const Color& color) {
  constexpr int kSide = 160;
  constexpr float kRadius = 52;
  constexpr float kThickness = 14;
  // The 56-pixel borders reach past the rounded corners, which end 54 pixels in.
  const auto sprite = engine::ui::SpriteOf(
      engine::ui::BakedImage(
          "economy frame " + std::to_string(color.r) + std::to_string(color.g) + std::to_string(color.b),
          [&color] {
            auto image = engine::ui::BlankImage(kSide, kSide, color, "Frame");
            const Vector2 centre{kSide / 2.0f, kSide / 2.0f};
            const Vector2 half{kSide / 2.0f - 2, kSide / 2.0f - 2};
            engine::ui::PaintShape(
                *image,
                [centre, half](const Vector2& p) {
                  // Cutting out a box 14 pixels smaller leaves an even band; the inner radius
                  // drops to 38 so the band keeps its width round the corners.
                  return sdf::Subtract(
                      sdf::RoundedBox(p, centre, half, kRadius),
                      sdf::RoundedBox(p, centre, half - Vector2{kThickness, kThickness}, kRadius - kThickness));
                },
                color);
            return image;
          }),
      {kRadius + 4, kRadius + 4, kRadius + 4, kRadius + 4});
  GameObject& object = engine::ui::CreateElement(rt, name, parent);
  engine::ui::PlaceElement(object, {0.5f, 0.5f}, {0, 0}, size);
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(sprite);
  image.SetType(engine::ui::ImageType::Sliced);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace game::content::economy_ui
