// Procedural user-interface art: shapes described by signed distance functions painted into
// images with a soft one-pixel edge, and ready-made sprites (rounded panels that nine-slice,
// circles, rings, simple icons) so the game needs no binary art. Everything runs on the CPU when
// content is built, and a picture is painted once per process (baked images are shared); nothing
// here draws per frame. On the headless target images get their sizes but no paint.
#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine::ui {

// Signed distances: negative inside, in whatever units the point is given in.
namespace sdf {
float Circle(const Vector2& p, const Vector2& center, float radius);
float RoundedBox(const Vector2& p, const Vector2& center, const Vector2& halfSize, float radius);
float Segment(const Vector2& p, const Vector2& a, const Vector2& b, float halfThickness);
// Any simple polygon, either winding.
float Polygon(const Vector2& p, std::span<const Vector2> vertices);
float Triangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c);
float Star(const Vector2& p, const Vector2& center, float outerRadius, float innerRadius, int points);
float Ring(const Vector2& p, const Vector2& center, float radius, float halfThickness);
inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
}  // namespace sdf

// A distance in pixels from a pixel-space point (origin at the image's bottom-left corner).
using DistanceField = Function<float(const Vector2& pixel)>;

// painting
// Blends colour over the image wherever the distance is negative, anti-aliased over one pixel.
// Does nothing on the headless target, where nobody sees it.
void PaintShape(engine::Image& image, const DistanceField& distance, const Color& color);
// A transparent image whose colour channels already hold colour, so filtering leaves no dark fringe.
std::shared_ptr<engine::Image> BlankImage(int width, int height, const Color& color, std::string name);
// The image `paint` makes, painted once per process: later calls with the same key share it, so
// the key must name everything the picture depends on. Shared images must not be painted on
// again. Headless, `paint` runs every time (it only sizes its image then) and nothing is kept.
std::shared_ptr<engine::Image> BakedImage(const std::string& key,
                                          const Function<std::shared_ptr<engine::Image>()>& paint);
std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<engine::Image> image, const Vector4& border = {0, 0, 0, 0});

// ready-made sprites (each call gives its own Sprite over a baked image)
// A rounded rectangle whose corners are nine-slice borders, so it stretches to any panel size.
std::shared_ptr<Sprite> RoundedRectSprite(int width, int height, float radius, const Color& fill, float outline = 0,
                                          const Color& outlineColor = Color::Black());
std::shared_ptr<Sprite> CircleSprite(int diameter, const Color& color);
std::shared_ptr<Sprite> RingSprite(int diameter, float thickness, const Color& color);

enum class Icon {
  Check,
  Cross,
  Plus,
  Minus,
  Play,
  Pause,
  Star,
  Heart,
  ArrowLeft,
  ArrowRight,
  Speaker,
  SpeakerMuted,
  MusicNote,
  Lock,
  Coin
};
// A square icon of the given size in one colour on transparency.
std::shared_ptr<Sprite> IconSprite(Icon icon, int size, const Color& color);
const char* IconName(Icon icon);

}  // namespace engine::ui
