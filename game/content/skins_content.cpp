/*
 * Paints the shop pictures and builds the gem stones, two paths that share no state. For pictures,
 * PaintSkinPictures makes a key per description and has Paint walk the pixels, asking
 * ShapeDistance how far each lies from the outline and blending layers with Over. Distances are in
 * units of a 256-unit square with y upward, negative inside the shape, and turn into pixels just
 * before blending. For gems, RegisterGemTemplates registers a builder per row of kGems; the first
 * stone of a kind makes its mesh and material, and later copies reuse them.
 */
#include "game/content/skins_content.h"

#include "game/content/engraving_content.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/ui/sprite_painter.h"
#include "game/config/skins_config.h"
#include "game/content/engraving_content.h"

namespace game::content {

namespace sdf = engine::ui::sdf;
using engine::Color;
using engine::Vector2;

namespace {

// Pictures are drawn in a 256-unit square and painted at a size that keeps start-up quick; the
// shop cell shows them at about this many pixels on a phone.
constexpr int kPictureSize = 144;
// 256 / 144 is about 1.78 units to a pixel. Shapes are written in units, so the picture size can
// change without touching them.
constexpr float kUnitsPerPixel = 256.0f / kPictureSize;
const Color kOutline = Color::Hex("#4a3b6b");

// ---------------------------------------------------------------------------------- outlines

float ToothShape(const Vector2& p) {
  // The boxes take a centre and half extents: the crown spans x 42 to 214 and y 90 to 222. The
  // roots rise to y 128, well into it, so the union shows no seam, and they leave 8 units between
  // them. The dip's circle reaches down to y 216, cutting 6 units into the top.
  const float crown = sdf::RoundedBox(p, {128, 156}, {86, 66}, 56);
  const float leftRoot = sdf::RoundedBox(p, {90, 76}, {34, 52}, 30);
  const float rightRoot = sdf::RoundedBox(p, {166, 76}, {34, 52}, 30);
  // A soft dip between the two cusps on top.
  return sdf::Subtract(sdf::Union(crown, sdf::Union(leftRoot, rightRoot)), sdf::Circle(p, {128, 238}, 22));
}

// An octagon rather than a circle. Starting at 22.5 degrees gives it flat sides at the top,
// bottom, left and right, and subtracting 4 grows it by 4 units and rounds its corners. The
// corners are computed once, on the first call.
float RoundShape(const Vector2& p) {
  static const std::array<Vector2, 8> kCorners = [] {
    std::array<Vector2, 8> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const float angle = engine::mathf::Pi / 8 + static_cast<float>(i) * engine::mathf::Pi / 4;
      corners[i] = Vector2{128 + 100 * std::cos(angle), 128 + 100 * std::sin(angle)};
    }
    return corners;
  }();
  return sdf::Polygon(p, kCorners) - 4;
}

float HeartShape(const Vector2& p) {
  const float lobes = sdf::Union(sdf::Circle(p, {94, 154}, 58), sdf::Circle(p, {162, 154}, 58));
  return sdf::Union(lobes, sdf::Triangle(p, {42, 136}, {214, 136}, {128, 30}));
}

// Ten points 36 degrees apart, starting straight up: even ones at radius 116 are the tips, odd
// ones at 52 the notches. Point 0 is (128, 238). Subtracting 6 rounds the tips.
float StarShape(const Vector2& p) {
  static const std::array<Vector2, 10> kPoints = [] {
    std::array<Vector2, 10> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const float angle = engine::mathf::Pi / 2 + engine::mathf::Pi / 5 * static_cast<float>(i);
      const float radius = i % 2 == 0 ? 116.0f : 52.0f;
      points[i] = Vector2{128, 122} + Vector2{std::cos(angle), std::sin(angle)} * radius;
    }
    return points;
  }();
  return sdf::Polygon(p, kPoints) - 6;
}

// Three four-pointed glints around the picture.
float Sparkles(const Vector2& p) {
  // Starts far away, so a pixel near no glint gets no coverage. The arms reach 24 units and the
  // soft edge adds less than one, so skipping everything beyond 30 cuts nothing off. The result is
  // thus no true distance farther out and should not be grown or outlined.
  float d = 1e3f;
  for (const Vector2 spot : {Vector2{206, 214}, Vector2{40, 60}, Vector2{222, 92}}) {
    const Vector2 q = p - spot;
    if (std::abs(q.x) > 30 || std::abs(q.y) > 30) continue;
    d = sdf::Union(d, sdf::Union(sdf::RoundedBox(q, {0, 0}, {3, 24}, 3), sdf::RoundedBox(q, {0, 0}, {24, 3}, 3)));
  }
  return d;
}

// The cutting circle sits up and to the right, about 58 units from the first centre, leaving a
// crescent that opens that way and is about 74 units thick at the lower left.
float MoonShape(const Vector2& p) {
  return sdf::Subtract(sdf::Circle(p, {120, 128}, 100), sdf::Circle(p, {168, 160}, 84));
}

float SkullShape(const Vector2& p) {
  const float head = sdf::Union(sdf::Circle(p, {128, 148}, 92), sdf::RoundedBox(p, {128, 68}, {56, 44}, 22));
  // The holes count as outside, so Paint's 7-unit outline runs into them. The tooth slots are 10
  // units wide, at most 5 from an edge, and fill up with outline colour; the eyes, 26 units deep,
  // get a dark rim.
  const float eyes = sdf::Union(sdf::Circle(p, {94, 146}, 26), sdf::Circle(p, {162, 146}, 26));
  const float nose = sdf::Triangle(p, {116, 96}, {140, 96}, {128, 118});
  const float teeth = sdf::Union(sdf::RoundedBox(p, {108, 44}, {5, 18}, 4), sdf::RoundedBox(p, {148, 44}, {5, 18}, 4));
  return sdf::Subtract(sdf::Subtract(sdf::Subtract(head, eyes), nose), teeth);
}

float DropShape(const Vector2& p) {
  // At y 124 the circle is about 74 units wide on each side and the triangle's base 72, so the
  // base hides inside the circle and the sides run on almost without a step.
  return sdf::Union(sdf::Circle(p, {128, 100}, 78), sdf::Triangle(p, {56, 124}, {200, 124}, {128, 240}));
}

// Each shape must keep to the same square and sign, since Paint uses one set of positions for the
// bands, shade and shine of them all. A new SkinShape needs a case here.
float ShapeDistance(SkinShape shape, const Vector2& p) {
  switch (shape) {
    case SkinShape::Tooth:
      return ToothShape(p);
    case SkinShape::Round:
      return RoundShape(p);
    case SkinShape::Heart:
      return HeartShape(p);
    case SkinShape::Star:
      return StarShape(p);
    case SkinShape::Moon:
      return MoonShape(p);
    case SkinShape::Skull:
      return SkullShape(p);
    case SkinShape::Drop:
      return DropShape(p);
  }
  return 1;
}

// ---------------------------------------------------------------------------------- painting

std::string KeyOf(const SkinPicture& picture) {
  // Descriptions with equal shape, sparkle and colour channels give equal keys. Shape 3 with
  // sparkles in pure white reads "skin picture 3 * 1.000000,1.000000,1.000000". The shape goes in
  // as its enum number, so reordering SkinShape changes the keys.
  std::string key = "skin picture " + std::to_string(static_cast<int>(picture.shape)) + (picture.sparkle ? " *" : "");
  for (const Color& color : picture.colors)
    key += " " + std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
  return key;
}

// A cartoon outline, the colours as bands from top to bottom (two colours: light above a shaded
// lower third), a shine at the upper left and, for the precious ones, sparkles around it.
// Blends `color` over the pixel with the coverage of a distance given in pixels (straight alpha).
void Over(std::uint8_t* pixel, float distance, const Color& color) {
  // A one-pixel soft edge: a distance of -0.5 or less covers fully, 0 covers half and 0.5 or more
  // nothing. Leaving early also keeps `out` above zero in the division below for any colour with
  // some alpha.
  const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
  if (coverage <= 0) return;
  const float under = pixel[3] / 255.0f;
  const float a = color.a * coverage;
  // The usual "over" blend, divided by the resulting alpha because the stored colour is not
  // premultiplied. White at a = 0.5 over opaque black gives out = 1 and a channel of 0.5, stored
  // as 128.
  const float out = a + under * (1 - a);
  const auto mix = [&](float top, std::uint8_t bottom) {
    return static_cast<std::uint8_t>(std::clamp((top * a + bottom / 255.0f * under * (1 - a)) / out, 0.0f, 1.0f) * 255 +
                                     0.5f);
  };
  pixel[0] = mix(color.r, pixel[0]);
  pixel[1] = mix(color.g, pixel[1]);
  pixel[2] = mix(color.b, pixel[2]);
  pixel[3] = static_cast<std::uint8_t>(out * 255 + 0.5f);
}

// The fill colour at a height: one colour, or bands from top to bottom.
const Color& BandAt(const std::vector<Color>& colors, float y) {
  // Needs at least one colour. With two, the first fills the whole shape and Paint lays the second
  // over its lower part.
  if (colors.size() <= 2) return colors.front();
  const float band = 220.0f / static_cast<float>(colors.size());
  // Bands are counted down from y 240. With three colours each is about 73 units high: y 200 gives
  // 0.54, the first; y 130 gives 1.5, the second; y 20 gives 3 and is clamped to the last. The
  // clamp also catches heights above 240, which would be negative.
  const auto index =
      static_cast<std::size_t>(std::clamp((240 - y) / band, 0.0f, static_cast<float>(colors.size() - 1)));
  return colors[index];
}

// Every layer in one walk over the pixels, which keeps start-up quick with many pictures.
std::shared_ptr<engine::Image> Paint(const SkinPicture& picture) {
  auto image = engine::ui::BlankImage(kPictureSize, kPictureSize, picture.colors.front(), "Skin Picture");
  // Without a display the blank image is enough: it has the same size, and the costly pixel walk
  // is skipped.
  if (engine::Application::IsHeadless()) return image;
  const std::vector<Color>& colors = picture.colors;
  const Color shine(1, 1, 1, 0.75f);
  std::uint8_t* pixel = image->pixels.data();
  for (int y = 0; y < kPictureSize; ++y)
    for (int x = 0; x < kPictureSize; ++x, pixel += 4) {
      // Samples at the pixel's centre. The pointer advances four bytes per step, so the loops must
      // visit every pixel, row by row, with no early continue past the increment.
      const Vector2 p = Vector2{x + 0.5f, y + 0.5f} * kUnitsPerPixel;
      const float inside = ShapeDistance(picture.shape, p);
      const auto paint = [pixel](float units, const Color& color) { Over(pixel, units / kUnitsPerPixel, color); };
      // Nothing of the outline shows more than half a pixel past its edge, so pixels a whole pixel
      // outside can skip these layers.
      if (inside - 7 < kUnitsPerPixel) {
        // Order matters, as each layer covers the one before. The outline is the shape grown by 7
        // units and lies under the fill too, so no gap shows where their soft edges meet.
        paint(inside - 7, kOutline);
        paint(inside, BandAt(colors, p.y));
        // Shades what lies below a slanted line: y 92 at the middle, 110 at x 28 and 74 at x 228.
        if (colors.size() == 2) paint(sdf::Intersect(inside, p.y - 92 + 0.18f * (p.x - 128)), colors.back());
        // Adding 14 shrinks the shape by that much, which holds the shine back from the edge.
        paint(sdf::Intersect(inside + 14, sdf::Circle(p, {92, 176}, 30)), shine);
      }
      // Outside the test above because the glints may lie beyond the shape.
      if (picture.sparkle) paint(Sparkles(p), Color::White());
    }
  image->Touch();
  return image;
}

// ---------------------------------------------------------------------------------- gems

enum class GemCut { Brilliant, Drop, Heart, Star, Moon, Skull };

struct GemLook {
  const char* name;
  const char* color;
  GemCut cut;
  int facets;  // around a brilliant: fewer read as bolder cuts
};

constexpr GemLook kGems[] = {
    {"Gem Ruby", "#ff3358", GemCut::Brilliant, 8},  {"Gem Sapphire", "#3d7bff", GemCut::Brilliant, 8},
    {"Gem Emerald", "#2fd17a", GemCut::Drop, 8},    {"Gem Diamond", "#bfe6ff", GemCut::Brilliant, 12},
    {"Gem Heart", "#ff6fae", GemCut::Heart, 12},    {"Gem Star", "#ffd23f", GemCut::Star, 6},
    {"Gem Moon", "#fff0b3", GemCut::Moon, 12},      {"Gem Skull", "#ece8f7", GemCut::Skull, 14},
    {"Gem Prism", "#c49bff", GemCut::Brilliant, 6},
};

// About 0.05 units across, facing -z (toward the camera), as a stone set in a tooth: small enough
// that a gem on one spot never covers the next.
constexpr float kGemRadius = 0.026f;

// Scales first, then turns about z, then moves. The turn stays in the plane facing the camera, so
// flattening along z works the same at any angle.
engine::Matrix4 Place(engine::Vector3 position, float zDegrees = 0, engine::Vector3 scale = {1, 1, 1}) {
  return engine::TRS(position, glm::angleAxis(glm::radians(zDegrees), engine::Vector3{0, 0, 1}), scale);
}

// A brilliant cut with its flat table toward the camera, then the crown, the girdle and the pointed
// pavilion behind.
std::shared_ptr<engine::Mesh> Brilliant(float radius, int facets) {
  const float h = radius;
  // The profile is pairs of distance from the axis and height, from the pavilion's tip to the
  // table; the last two points share a height, which makes the table flat. The lathe spins about
  // y, so the turn by -90 degrees about x below brings the table to -z.
  auto stone = engine::meshes::Lathe(
      {{0, -1.4f * h}, {radius, 0}, {radius, 0.2f * h}, {0.6f * radius, 0.65f * h}, {0, 0.65f * h}}, facets);
  auto turned = std::make_shared<engine::Mesh>();
  turned->Append(*stone,
                 engine::TRS({0, 0, 0}, glm::angleAxis(glm::radians(-90.0f), engine::Vector3{1, 0, 0}), {1, 1, 1}));
  return turned;
}

std::shared_ptr<engine::Mesh> GemMesh(const GemLook& look) {
  const float r = kGemRadius;
  // Squashes the rounded parts to 55% of their depth. The brilliant, which returns on its own, and
  // the skull's jaw keep theirs.
  const engine::Vector3 flat{1, 1, 0.55f};
  auto mesh = std::make_shared<engine::Mesh>();
  switch (look.cut) {
    case GemCut::Brilliant:
      return Brilliant(r, look.facets);
    case GemCut::Drop:
      mesh->Append(*engine::meshes::Sphere(0.75f * r, look.facets, 8), Place({0, -0.25f * r, 0}, 0, flat));
      // A cone with the sphere's radius and base height, so the two join at the widest point; its
      // tip ends at 1.05 r.
      mesh->Append(*engine::meshes::Lathe({{0.75f * r, 0}, {0, 1.3f * r}}, look.facets),
                   Place({0, -0.25f * r, 0}, 0, flat));
      break;
    case GemCut::Heart:
      for (float side : {-1.0f, 1.0f})
        mesh->Append(*engine::meshes::Sphere(0.55f * r, look.facets, 8),
                     Place({side * 0.45f * r, 0.3f * r, 0}, 0, flat));
      mesh->Append(*engine::meshes::Lathe({{0, -1.1f * r}, {0.8f * r, 0.1f * r}, {0, 0.35f * r}}, look.facets),
                   Place({0, 0, 0}, 0, flat));
      break;
    case GemCut::Star:
      mesh->Append(*engine::meshes::Sphere(0.45f * r, 12, 8), Place({0, 0, 0}, 0, flat));
      for (int point = 0; point < 5; ++point)
        mesh->Append(*engine::meshes::Lathe({{0.32f * r, 0}, {0, 1.05f * r}}, look.facets),
                     Place({0, 0, 0}, 72.0f * static_cast<float>(point), flat));
      break;
    case GemCut::Moon:
      // Beads along an arc, fattest in the middle: a crescent.
      for (int bead = 0; bead < 7; ++bead) {
        const float t = static_cast<float>(bead) / 6 - 0.5f;
        // The arc runs from 81 to 279 degrees, with the middle bead at 180. Bead radii fall from
        // 0.42 r there to about 0.28 r at the ends, and the 0.3 r shift brings the crescent back
        // toward the centre.
        const float angle = engine::mathf::Pi * (1.0f + 1.1f * t);
        mesh->Append(*engine::meshes::Sphere((0.42f - 0.55f * t * t) * r, look.facets, 8),
                     Place({0.75f * r * std::cos(angle) + 0.3f * r, 0.75f * r * std::sin(angle), 0}, 0, flat));
      }
      break;
    case GemCut::Skull:
      mesh->Append(*engine::meshes::Sphere(0.8f * r, look.facets, 10), Place({0, 0.15f * r, 0}, 0, flat));
      mesh->Append(*engine::meshes::RoundedBox({0.9f * r, 0.6f * r, 0.6f * r}, 0.15f * r), Place({0, -0.65f * r, 0}));
      break;
  }
  return mesh;
}

}  // namespace

void RegisterGemTemplates(engine::Runtime& runtime) {
  // The builder copies its row. The static map belongs to the one lambda body that every template
  // here shares, so entries are kept apart by name, and two rows with the same name would share
  // the first one's mesh and material.
  for (const GemLook& look : kGems) {
    runtime.RegisterTemplate(look.name, [look](engine::Runtime& rt, engine::Transform* parent) -> engine::GameObject& {
      // One mesh and material per stone kind, shared by every copy.
      static std::map<std::string, std::pair<std::shared_ptr<engine::Mesh>, std::shared_ptr<engine::Material>>> made;
      auto& parts = made[look.name];
      if (!parts.first) {
        parts.first = GemMesh(look);
        parts.second = engine::MakeLitMaterial(look.name, Color::Hex(look.color), 1.0f, 1.0f);
        const Color glow = Color::Hex(look.color);
        parts.second->SetColor(engine::Material::kEmissionColor, Color(glow.r * 0.25f, glow.g * 0.25f, glow.b * 0.25f));
      }
      return BuildGem(rt, parent, look.name, parts.first, parts.second, engine::Identity());
    });
  }
}

void PaintSkinPictures(SkinsConfig& config) {
  const auto paintAll = [](const std::vector<SkinPicture>& pictures, std::vector<SkinSprite>& sprites) {
    // Cleared first, so a second call replaces the sprites instead of doubling them; sprite i
    // belongs to picture i.
    sprites.clear();
    for (const SkinPicture& picture : pictures)
      sprites.push_back(
          engine::ui::SpriteOf(engine::ui::BakedImage(KeyOf(picture), [&picture] { return Paint(picture); })));
  };
  paintAll(config.teethSkinsPictures, config.teethSkinsSprites);
  paintAll(config.gemSkinsPictures, config.gemSkinsSprites);
}

}  // namespace game::content
