#include "game/content/skins_content.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/ui/sprite_painter.h"
#include "game/config/skins_config.h"

namespace game::content {

namespace sdf = engine::ui::sdf;
using engine::Color;
using engine::Vector2;

namespace {

constexpr int kPictureSize = 256;
const Color kOutline = Color::Hex("#4a3b6b");

// ---------------------------------------------------------------------------------- outlines

float ToothShape(const Vector2& p) {
  const float crown = sdf::RoundedBox(p, {128, 156}, {86, 66}, 56);
  const float leftRoot = sdf::RoundedBox(p, {90, 76}, {34, 52}, 30);
  const float rightRoot = sdf::RoundedBox(p, {166, 76}, {34, 52}, 30);
  // A soft dip between the two cusps on top.
  return sdf::Subtract(sdf::Union(crown, sdf::Union(leftRoot, rightRoot)), sdf::Circle(p, {128, 238}, 22));
}

float RoundShape(const Vector2& p) {
  std::array<Vector2, 8> corners;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const float angle = engine::mathf::Pi / 8 + static_cast<float>(i) * engine::mathf::Pi / 4;
    corners[i] = Vector2{128 + 100 * std::cos(angle), 128 + 100 * std::sin(angle)};
  }
  return sdf::Polygon(p, corners) - 4;
}

float HeartShape(const Vector2& p) {
  const float lobes = sdf::Union(sdf::Circle(p, {94, 154}, 58), sdf::Circle(p, {162, 154}, 58));
  return sdf::Union(lobes, sdf::Triangle(p, {42, 136}, {214, 136}, {128, 30}));
}

float StarShape(const Vector2& p) { return sdf::Star(p, {128, 122}, 116, 52, 5) - 6; }

float MoonShape(const Vector2& p) {
  return sdf::Subtract(sdf::Circle(p, {120, 128}, 100), sdf::Circle(p, {168, 160}, 84));
}

float SkullShape(const Vector2& p) {
  const float head = sdf::Union(sdf::Circle(p, {128, 148}, 92), sdf::RoundedBox(p, {128, 68}, {56, 44}, 22));
  const float eyes = sdf::Union(sdf::Circle(p, {94, 146}, 26), sdf::Circle(p, {162, 146}, 26));
  const float nose = sdf::Triangle(p, {116, 96}, {140, 96}, {128, 118});
  const float teeth = sdf::Union(sdf::RoundedBox(p, {108, 44}, {5, 18}, 4), sdf::RoundedBox(p, {148, 44}, {5, 18}, 4));
  return sdf::Subtract(sdf::Subtract(sdf::Subtract(head, eyes), nose), teeth);
}

float DropShape(const Vector2& p) {
  return sdf::Union(sdf::Circle(p, {128, 100}, 78), sdf::Triangle(p, {56, 124}, {200, 124}, {128, 240}));
}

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
  std::string key = "skin picture " + std::to_string(static_cast<int>(picture.shape)) + (picture.sparkle ? " *" : "");
  for (const Color& color : picture.colors)
    key += " " + std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
  return key;
}

// A cartoon outline, the colours as bands from top to bottom (two colours: light above a shaded
// lower third), a shine at the upper left and, for the precious ones, sparkles around it.
std::shared_ptr<engine::Image> Paint(const SkinPicture& picture) {
  auto image = engine::ui::BlankImage(kPictureSize, kPictureSize, picture.colors.front(), "Skin Picture");
  const SkinShape shape = picture.shape;
  const auto inside = [shape](const Vector2& p) { return ShapeDistance(shape, p); };
  engine::ui::PaintShape(
      *image, [&inside](const Vector2& p) { return inside(p) - 7; }, kOutline);
  const std::vector<Color>& colors = picture.colors;
  if (colors.size() <= 2) {
    engine::ui::PaintShape(*image, inside, colors.front());
    if (colors.size() == 2)
      engine::ui::PaintShape(
          *image, [&inside](const Vector2& p) { return sdf::Intersect(inside(p), p.y - 92 + 0.18f * (p.x - 128)); },
          colors.back());
  } else {
    const float band = 220.0f / static_cast<float>(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
      const float top = 240 - band * static_cast<float>(i);
      engine::ui::PaintShape(
          *image,
          [&inside, top, band](const Vector2& p) {
            return sdf::Intersect(inside(p), std::abs(p.y - (top - band / 2)) - band / 2 - 0.5f);
          },
          colors[i]);
    }
  }
  engine::ui::PaintShape(
      *image,
      [&inside](const Vector2& p) {
        return sdf::Intersect(inside(p) + 14, sdf::Circle(p, {92, 176}, 30));
      },
      Color(1, 1, 1, 0.75f));
  if (picture.sparkle)
    for (const Vector2 spot : {Vector2{206, 214}, Vector2{40, 60}, Vector2{222, 92}})
      engine::ui::PaintShape(
          *image, [spot](const Vector2& p) { return sdf::Star(p, spot, 26, 6, 4); }, Color::White());
  return image;
}

// ---------------------------------------------------------------------------------- gems

struct GemLook {
  const char* name;
  const char* color;
  int facets;  // around the stone: fewer read as bolder cuts
  float height;
};

constexpr GemLook kGems[] = {
    {"Gem Ruby", "#ff3358", 8, 1.0f},     {"Gem Sapphire", "#3d7bff", 8, 1.0f}, {"Gem Emerald", "#2fd17a", 4, 1.2f},
    {"Gem Diamond", "#eaf8ff", 12, 1.0f}, {"Gem Heart", "#ff6fae", 10, 0.8f},   {"Gem Star", "#ffd23f", 5, 0.8f},
    {"Gem Moon", "#fff0b3", 16, 0.7f},    {"Gem Skull", "#ece8f7", 7, 0.9f},    {"Gem Prism", "#c49bff", 6, 1.3f},
};

// A brilliant cut: a flat table on top, a crown, a girdle and a pointed pavilion below.
std::shared_ptr<engine::Mesh> GemMesh(int facets, float height) {
  const float h = 0.05f * height;
  return engine::meshes::Lathe({{0, -1.6f * h}, {0.06f, 0}, {0.06f, 0.25f * h}, {0.036f, 0.8f * h}, {0, 0.8f * h}},
                               facets);
}

}  // namespace

void RegisterGemTemplates(engine::Runtime& runtime) {
  for (const GemLook& look : kGems) {
    runtime.RegisterTemplate(look.name, [look](engine::Runtime& rt, engine::Transform* parent) -> engine::GameObject& {
      // One mesh and material per stone kind, shared by every copy.
      static std::map<std::string, std::pair<std::shared_ptr<engine::Mesh>, std::shared_ptr<engine::Material>>> made;
      auto& parts = made[look.name];
      if (!parts.first) {
        parts.first = GemMesh(look.facets, look.height);
        parts.second = engine::MakeLitMaterial(look.name, Color::Hex(look.color), 1.0f, 1.0f);
        const Color glow = Color::Hex(look.color);
        parts.second->SetColor(engine::Material::kEmissionColor, Color(glow.r * 0.25f, glow.g * 0.25f, glow.b * 0.25f));
      }
      engine::GameObject& gem = rt.CreateObject(look.name, parent);
      gem.AddComponent<engine::MeshRenderer>(parts.first, parts.second);
      return gem;
    });
  }
}

void PaintSkinPictures(SkinsConfig& config) {
  const auto paintAll = [](const std::vector<SkinPicture>& pictures, std::vector<SkinSprite>& sprites) {
    sprites.clear();
    for (const SkinPicture& picture : pictures)
      sprites.push_back(
          engine::ui::SpriteOf(engine::ui::BakedImage(KeyOf(picture), [&picture] { return Paint(picture); })));
  };
  paintAll(config.teethSkinsPictures, config.teethSkinsSprites);
  paintAll(config.gemSkinsPictures, config.gemSkinsSprites);
}

}  // namespace game::content
