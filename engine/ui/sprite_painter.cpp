/*
 * Builds sprites in code by sampling signed distance functions at pixel centres. Each sprite maker
 * turns its parameters into a text key and hands BakedImage a paint callback; on a miss the
 * callback makes a transparent image and PaintShape blends one or more shapes into it. SpriteOf
 * then wraps the cached image in a new Sprite, so pixels are shared while names and borders belong
 * to the individual sprite. The cache sits behind one mutex and keeps its images until the process
 * ends.
 */
#include "engine/ui/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <glm/geometric.hpp>
#include <initializer_list>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/function.h"
#include "engine/platform/application.h"

namespace engine::ui {

namespace sdf {
float Circle(const Vector2& p, const Vector2& center, float radius) { return glm::length(p - center) - radius; }

float RoundedBox(const Vector2& p, const Vector2& center, const Vector2& halfSize, float radius) {
  // q is measured from the centre of the corner's arc. Outside, the length term gives the
  // distance; inside, where both parts are negative, the min term does. With half size (10, 5),
  // radius 2 and p at (10, 0) from the centre, q is (2, -3) and the result is 2 + 0 - 2 = 0, on
  // the edge.
  const Vector2 q = glm::abs(p - center) - halfSize + Vector2{radius, radius};
  return glm::length(glm::max(q, Vector2{0, 0})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(const Vector2& p, const Vector2& a, const Vector2& b, float halfThickness) {
  const Vector2 pa = p - a, ba = b - a;
  // Clamping the projection to the segment gives round caps. The tiny floor avoids 0/0 when a
  // equals b, which then leaves a disc around a.
  const float h = mathf::Clamp01(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f));
  return glm::length(pa - ba * h) - halfThickness;
}

// Needs at least one vertex, since v[0] is read before the loop. Distances stay squared until the
// end, so only one square root is taken.
float Polygon(const Vector2& p, std::span<const Vector2> v) {
  // Nearest edge for the distance; crossings of a ray to the right for the sign (even-odd).
  float nearest = glm::dot(p - v[0], p - v[0]);
  float sign = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vector2 e = v[j] - v[i], w = p - v[i];
    const Vector2 b = w - e * mathf::Clamp01(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f));
    nearest = std::min(nearest, glm::dot(b, b));
    // One end is compared with >= and the other with <, so a ray passing exactly through a shared
    // vertex is not counted for both edges.
    const bool above = p.y >= v[i].y, below = p.y<v[j].y, left = e.x * w.y> e.y * w.x;
    if ((above && below && left) || (!above && !below && !left)) sign = -sign;
  }
  return sign * std::sqrt(nearest);
}

float Triangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
  const Vector2 corners[3] = {a, b, c};
  return Polygon(p, corners);
}

float Star(const Vector2& p, const Vector2& center, float outerRadius, float innerRadius, int points) {
  std::vector<Vector2> outline;
  const float step = mathf::Pi / static_cast<float>(points);
  // Outer and inner corners alternate, starting straight up. Five points give ten corners, 36
  // degrees apart.
  for (int i = 0; i < 2 * points; ++i) {
    const float angle = mathf::Pi / 2 + step * static_cast<float>(i);
    const float radius = i % 2 == 0 ? outerRadius : innerRadius;
    outline.push_back(center + Vector2{std::cos(angle), std::sin(angle)} * radius);
  }
  return Polygon(p, outline);
}

float Ring(const Vector2& p, const Vector2& center, float radius, float halfThickness) {
  // Taking the absolute value folds the disc's distance around its edge. With radius 10 and half
  // thickness 2, a point 11 from the centre gives 1 - 2 = -1 (inside), and one 13 away gives 1
  // (outside).
  return std::abs(Circle(p, center, radius)) - halfThickness;
}
}  // namespace sdf

namespace {
// Adding 0.5 before the cast rounds to nearest instead of down: 0.5 becomes 128. The clamp comes
// first because a float outside the byte's range must not reach the cast.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

void PaintShape(engine::Image& image, const DistanceField& distance, const Color& color) {
  if (Application::IsHeadless()) return;
  // Straight on the bytes: this runs for every pixel of every sprite at start-up.
  std::uint8_t* p = image.pixels.data();
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x, p += 4) {
      // Sampled at the pixel's centre: a distance of -0.5 or less covers the pixel fully, 0 covers
      // half, 0.5 or more none. Skipping uncovered pixels still advances p, because the step is in
      // the loop header.
      const float coverage = mathf::Clamp01(0.5f - distance({x + 0.5f, y + 0.5f}));
      if (coverage <= 0) continue;
      const float underA = p[3] / 255.0f;
      const float a = color.a * coverage;
      const float outA = a + underA * (1 - a);
      // Straight-alpha "over"; where nothing was painted yet the colour is taken as it is.
      const auto mix = [&](float top, std::uint8_t bottom) {
        // Both colours are weighted by their alpha, then divided by the combined alpha to return
        // to straight alpha. Half-covering opaque black with opaque white gives a = 0.5, outA = 1
        // and a byte of 128.
        return ToByte((top * a + bottom / 255.0f * underA * (1 - a)) / outA);
      };
      p[0] = mix(color.r, p[0]);
      p[1] = mix(color.g, p[1]);
      p[2] = mix(color.b, p[2]);
      p[3] = ToByte(outA);
    }
  image.Touch();
}

std::shared_ptr<engine::Image> BlankImage(int width, int height, const Color& color, std::string name) {
  auto image = std::make_shared<engine::Image>(width, height, std::move(name));
  if (Application::IsHeadless()) return image;
  const std::uint8_t texel[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), 0};
  for (std::size_t i = 0; i < image->pixels.size(); i += 4) std::copy(texel, texel + 4, &image->pixels[i]);
  return image;
}

std::shared_ptr<engine::Image> BakedImage(const std::string& key,
                                          const Function<std::shared_ptr<engine::Image>()>& paint) {
  if (Application::IsHeadless()) return paint();
  static std::mutex guard;
  static std::map<std::string, std::shared_ptr<engine::Image>> baked;
  // The lock is held while paint runs, so two threads cannot paint the same key twice. The mutex
  // is not recursive: a paint callback must not call BakedImage itself.
  const std::lock_guard<std::mutex> lock(guard);
  // A new key starts as a null pointer, so the test below covers both a first request and an
  // earlier paint that returned null or threw.
  std::shared_ptr<engine::Image>& image = baked[key];
  if (!image) image = paint();
  return image;
}

namespace {
// A bake key from a kind and every number the picture depends on, written exactly (hex floats).
std::string KeyOf(const char* kind, std::initializer_list<float> values) {
  std::string key = kind;
  for (float value : values) {
    char text[32];
    // Widening a float to double is exact and %a drops no digits, so sizes or colours that differ
    // slightly still get separate keys. The leading space keeps neighbouring numbers apart.
    std::snprintf(text, sizeof(text), " %a", static_cast<double>(value));
    key += text;
  }
  return key;
}
}  // namespace

std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<engine::Image> image, const Vector4& border) {
  auto sprite = std::make_shared<Sprite>();
  // The image must not be null, and its name has to be read before the pointer is moved away.
  sprite->name = image->name;
  sprite->image = std::move(image);
  sprite->border = border;
  return sprite;
}

std::shared_ptr<Sprite> RoundedRectSprite(int width, int height, float radius, const Color& fill, float outline,
                                          const Color& outlineColor) {
  const Vector2 center{width * 0.5f, height * 0.5f};
  const Vector2 half = center;
  // A radius beyond half the shorter side is cut to it: for 40 x 20, a radius of 50 becomes 10.
  // The key uses the cut value, so both requests share one picture.
  const float r = std::min({radius, half.x, half.y});
  const std::string key =
      KeyOf("rounded rect", {static_cast<float>(width), static_cast<float>(height), r, fill.r, fill.g, fill.b, fill.a,
                             outline, outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a});
  auto image = BakedImage(key, [&] {
    // The outline is the whole shape in the outline colour with the fill blended over a smaller
    // copy, so a translucent fill lets the outline colour show through.
    auto painted = BlankImage(width, height, outline > 0 ? outlineColor : fill, "rounded rect");
    if (outline > 0)
      PaintShape(
          *painted, [&](const Vector2& p) { return sdf::RoundedBox(p, center, half, r); }, outlineColor);
    // Reducing the corner by the outline's width keeps both curves concentric: 12 with an outline
    // of 3 leaves 9. Outlines thicker than the radius give a square inner corner.
    const float innerR = std::max(0.0f, r - outline);
    PaintShape(
        *painted,
        [&](const Vector2& p) {
          return sdf::RoundedBox(p, center, half - Vector2{outline, outline}, innerR);
        },
        fill);
    return painted;
  });
  // One pixel more than the corner, so the stretched middle is plain colour.
  const float border = std::ceil(r) + 1;
  return SpriteOf(std::move(image), {border, border, border, border});
}

std::shared_ptr<Sprite> CircleSprite(int diameter, const Color& color) {
  const std::string key = KeyOf("circle", {static_cast<float>(diameter), color.r, color.g, color.b, color.a});
  return SpriteOf(BakedImage(key, [&] {
    auto painted = BlankImage(diameter, diameter, color, "circle");
    const float r = diameter * 0.5f;
    PaintShape(
        *painted,
        [&](const Vector2& p) {
          // The half-pixel inset leaves room for the soft edge: at diameter 64 the edge lies at
          // 31.5 and coverage reaches 0 at 32, the image's border.
          return sdf::Circle(p, {r, r}, r - 0.5f);
        },
        color);
    return painted;
  }));
}

std::shared_ptr<Sprite> RingSprite(int diameter, float thickness, const Color& color) {
  const std::string key = KeyOf("ring", {static_cast<float>(diameter), thickness, color.r, color.g, color.b, color.a});
  return SpriteOf(BakedImage(key, [&] {
    auto painted = BlankImage(diameter, diameter, color, "ring");
    const float r = diameter * 0.5f;
    const float half = thickness * 0.5f;
    PaintShape(
        *painted,
        [&](const Vector2& p) {
          // Places the outer edge half a pixel inside the image, as for the circle. Diameter 64
          // and thickness 6 give a centre line at 28.5 and a band from 25.5 to 31.5.
          return sdf::Ring(p, {r, r}, r - half - 0.5f, half);
        },
        color);
    return painted;
  }));
}

namespace {
// Icons are drawn in a square from -1 to 1; distances come back scaled to pixels.
float IconDistance(Icon icon, const Vector2& q) {
  using namespace sdf;
  constexpr float w = 0.13f;  // stroke half-width
  switch (icon) {
    case Icon::Check:
      return Union(Segment(q, {-0.6f, 0.0f}, {-0.2f, -0.4f}, w), Segment(q, {-0.2f, -0.4f}, {0.65f, 0.45f}, w));
    case Icon::Cross:
      return Union(Segment(q, {-0.55f, -0.55f}, {0.55f, 0.55f}, w), Segment(q, {-0.55f, 0.55f}, {0.55f, -0.55f}, w));
    case Icon::Plus:
      return Union(Segment(q, {-0.6f, 0}, {0.6f, 0}, w), Segment(q, {0, -0.6f}, {0, 0.6f}, w));
    case Icon::Minus:
      return Segment(q, {-0.6f, 0}, {0.6f, 0}, w);
    case Icon::Play:
      // Subtracting a constant from a distance grows the shape by that much and rounds its
      // corners.
      return Triangle(q, {-0.45f, -0.65f}, {0.65f, 0}, {-0.45f, 0.65f}) - 0.04f;
    case Icon::Pause:
      return Union(RoundedBox(q, {-0.3f, 0}, {0.15f, 0.6f}, 0.05f), RoundedBox(q, {0.3f, 0}, {0.15f, 0.6f}, 0.05f));
    case Icon::Star:
      return Star(q, {0, -0.05f}, 0.9f, 0.4f, 5);
    case Icon::Heart: {
      const float lobes = Union(Circle(q, {-0.33f, 0.25f}, 0.38f), Circle(q, {0.33f, 0.25f}, 0.38f));
      return Union(lobes, Triangle(q, {-0.69f, 0.12f}, {0.69f, 0.12f}, {0, -0.75f}));
    }
    case Icon::ArrowLeft:
      return Union(Segment(q, {0.25f, 0.6f}, {-0.35f, 0}, w), Segment(q, {-0.35f, 0}, {0.25f, -0.6f}, w));
    case Icon::ArrowRight:
      return Union(Segment(q, {-0.25f, 0.6f}, {0.35f, 0}, w), Segment(q, {0.35f, 0}, {-0.25f, -0.6f}, w));
    case Icon::Speaker:
    case Icon::SpeakerMuted: {
      const float body = Union(RoundedBox(q, {-0.55f, 0}, {0.18f, 0.22f}, 0.04f),
                               Triangle(q, {-0.45f, 0.22f}, {-0.45f, -0.22f}, {0.0f, -0.6f}));
      // This triangle and the one in body split the speaker's cone along a diagonal; together they
      // fill it.
      const float speaker = Union(body, Triangle(q, {-0.45f, 0.22f}, {0.0f, -0.6f}, {0.0f, 0.6f}));
      // Intersecting with 0.15 - q.x keeps only the ring's part right of x = 0.15, which leaves a
      // sound-wave arc.
      if (icon == Icon::Speaker) return Union(speaker, Intersect(Ring(q, {0.0f, 0}, 0.45f, 0.08f), 0.15f - q.x));
      return Union(speaker, Union(Segment(q, {0.25f, -0.25f}, {0.7f, 0.25f}, 0.09f),
                                  Segment(q, {0.25f, 0.25f}, {0.7f, -0.25f}, 0.09f)));
    }
    case Icon::MusicNote:
      return Union(Union(Circle(q, {-0.25f, -0.45f}, 0.25f), Segment(q, {-0.02f, -0.45f}, {-0.02f, 0.65f}, 0.07f)),
                   Segment(q, {-0.02f, 0.65f}, {0.45f, 0.35f}, 0.08f));
    case Icon::Lock:
      // The body's top is at -0.3 + 0.4 = 0.1, and the ring is cut at the same height, so the
      // shackle rises straight from the body.
      return Union(RoundedBox(q, {0, -0.3f}, {0.55f, 0.4f}, 0.1f),
                   Intersect(Ring(q, {0, 0.15f}, 0.33f, 0.09f), -(q.y - 0.1f)));
    case Icon::Coin:
      return Subtract(Circle(q, {0, 0}, 0.85f), Ring(q, {0, 0}, 0.62f, 0.05f));
  }
  // A positive distance means outside, so a value matching no case paints nothing.
  return 1;
}
}  // namespace

std::shared_ptr<Sprite> IconSprite(Icon icon, int size, const Color& color) {
  const std::string name = std::string("icon ") + IconName(icon);
  const std::string key = KeyOf(name.c_str(), {static_cast<float>(size), color.r, color.g, color.b, color.a});
  return SpriteOf(BakedImage(key, [&] {
    auto painted = BlankImage(size, size, color, name);
    const float half = size * 0.5f;
    PaintShape(
        *painted,
        [&](const Vector2& p) {
          // Pixels map to the -1 to 1 square and the distance is scaled back, which keeps the soft
          // edge one pixel wide at any size. At size 64, pixel (48, 32) becomes (0.5, 0) and a
          // stroke half-width of 0.13 is about 4.2 pixels.
          return IconDistance(icon, (p - Vector2{half, half}) / half) * half;
        },
        color);
    return painted;
  }));
}

const char* IconName(Icon icon) {
  // Indexed by the enum's value, so the order must match Icon and a new icon needs its entry at
  // the same place. The names also go into the bake keys, so they must differ from each other.
  constexpr const char* kNames[] = {"check",   "cross",         "plus",       "minus",      "play",
                                    "pause",   "star",          "heart",      "arrow left", "arrow right",
                                    "speaker", "speaker muted", "music note", "lock",       "coin"};
  return kNames[static_cast<int>(icon)];
}

}  // namespace engine::ui
