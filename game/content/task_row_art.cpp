/*
 * Paints the task icons, the check badge and the sparkle star from signed distance shapes, where a
 * point inside a shape has a negative distance. An icon is built in layers: TaskIconSprite picks a
 * key, an enamel colour and a mark, and IconOf paints the tooth first and the mark over it. Later
 * shapes cover earlier ones, so the order of the paint calls is part of each picture. Coordinates
 * are pixels with y growing upward.
 */
#include "game/content/task_row_art.h"

#include <string>
#include <vector>

#include "engine/ui/sprite_painter.h"

namespace game::content {

using engine::Color;
using engine::Vector2;
using Issue = ToothIssueDefinition;
namespace sdf = engine::ui::sdf;
namespace ui = engine::ui;

namespace {

const Color kInk = Color::Hex("#4a3b6b");
const Color kEnamel = Color::Hex("#fffdf7");
const Color kMint = Color::Hex("#3fc79a");
const Color kGold = Color::Hex("#ffc93c");

// The shapes below use fixed pixel coordinates for this size, so changing it alone would leave the
// tooth off centre.
constexpr int kIconSize = 256;

// A cartoon molar: a rounded crown over two roots, centred in a 256 px square.
float ToothShape(const Vector2& p) {
  // The box is given by its centre and half extents, so the crown spans x 50 to 206 and y 92 to
  // 216. The marks are placed against these bounds.
  const float crown = sdf::RoundedBox(p, {128, 154}, {78, 62}, 46);
  const float roots = sdf::Union(sdf::Segment(p, {96, 118}, {90, 44}, 24), sdf::Segment(p, {160, 118}, {166, 44}, 24));
  return sdf::Union(crown, roots);
}

void PaintTooth(engine::Image& image, const Color& enamel) {
  // Subtracting 9 from the distance grows the outline by 9 px. It is painted before the enamel,
  // which then covers all but that rim.
  ui::PaintShape(
      image, [](const Vector2& p) { return ToothShape(p) - 9; }, kInk);
  ui::PaintShape(image, ToothShape, enamel);
  // A soft shine on the crown.
  ui::PaintShape(
      image,
      [](const Vector2& p) {
        return sdf::Segment(p, {88, 178}, {104, 196}, 9);
      },
      Color::White());
}

using Mark = void (*)(engine::Image& image);

// Spots and radii are matched by index, so a new spot needs a radius and a higher loop bound.
void PlaqueMark(engine::Image& image) {
  const Vector2 spots[] = {{100, 160}, {138, 184}, {160, 146}, {120, 132}, {172, 180}};
  const float radii[] = {20, 16, 18, 13, 11};
  for (int i = 0; i < 5; ++i)
    ui::PaintShape(
        image, [&, i](const Vector2& p) { return sdf::Circle(p, spots[i], radii[i]); }, Color::Hex("#c9d65a"));
}

void CariesMark(engine::Image& image) {
  ui::PaintShape(
      image,
      [](const Vector2& p) {
        return sdf::Circle(p, {146, 160}, 30);
      },
      Color::Hex("#5b3b2e"));
  // The dark core lies off centre but still inside the cavity: the centres are about 8.5 px apart,
  // and 8.5 + 14 stays below 30, leaving a brown rim all round.
  ui::PaintShape(
      image,
      [](const Vector2& p) {
        return sdf::Circle(p, {140, 166}, 14);
      },
      Color::Hex("#2e1c16"));
}

void DecayMark(engine::Image& image) {
  ui::PaintShape(
      image,
      [](const Vector2& p) {
        const Vector2 crack[] = {{128, 214}, {116, 180}, {140, 156}, {120, 120}};
        // Larger than any distance within the 256 px square, so the first union replaces it. Four
        // points give three joined strokes.
        float d = 1e3f;
        for (int i = 0; i + 1 < 4; ++i) d = sdf::Union(d, sdf::Segment(p, crack[i], crack[i + 1], 6));
        return d;
      },
      Color::Hex("#5b3b2e"));
}

// The gold itself comes from the enamel colour passed to IconOf; the mark adds only a four-pointed
// glint at the crown's upper corner.
void GrillMark(engine::Image& image) {
  ui::PaintShape(
      image,
      [](const Vector2& p) {
        return sdf::Star(p, {196, 206}, 34, 13, 4);
      },
      Color::White());
}

// The wire runs from x 40 to 216, past both sides of the crown. The bracket comes second so that
// it covers the wire's middle.
void BracesMark(engine::Image& image) {
  ui::PaintShape(
      image,
      [](const Vector2& p) {
        return sdf::Segment(p, {40, 158}, {216, 158}, 7);
      },
      Color::Hex("#8fa3b8"));
  ui::PaintShape(
      image,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, {128, 158}, {26, 24}, 7);
      },
      Color::Hex("#b9c7d6"));
}

void EngravingMark(engine::Image& image) {
  ui::PaintShape(
      image,
      [](const Vector2& p) {
        // The corners follow the outline in order; swapping two would make the edges cross.
        const Vector2 gem[] = {{128, 124}, {164, 164}, {150, 190}, {106, 190}, {92, 164}};
        return sdf::Polygon(p, gem);
      },
      Color::Hex("#6fd3ff"));
  ui::PaintShape(
      image,
      [](const Vector2& p) {
        return sdf::Segment(p, {110, 178}, {122, 184}, 4);
      },
      Color::White());
}

void ShapeMark(engine::Image& image) {
  ui::PaintShape(
      image,
      [](const Vector2& p) {
        float d = 1e3f;
        for (int i = 0; i < 4; ++i) {
          // Each step draws one peak 32 px wide that starts where the last ended, so four peaks
          // run from x 70 to 198 along the crown's top edge at y 216.
          const float x = 70 + 32.0f * static_cast<float>(i);
          d = sdf::Union(d, sdf::Segment(p, {x, 206}, {x + 16, 230}, 6));
          d = sdf::Union(d, sdf::Segment(p, {x + 16, 230}, {x + 32, 206}, 6));
        }
        return d;
      },
      Color::Hex("#ff8fb1"));
}

// Only the key identifies the baked picture. The enamel and the mark are not part of it, so two
// different looks must never share a key.
std::shared_ptr<engine::Sprite> IconOf(const char* key, const Color& enamel, Mark mark) {
  return ui::SpriteOf(ui::BakedImage(std::string("task icon ") + key, [enamel, mark] {
    auto image = ui::BlankImage(kIconSize, kIconSize, enamel, "Task Icon");
    PaintTooth(*image, enamel);
    mark(*image);
    return image;
  }));
}

}  // namespace

// A green badge with a white check.
std::shared_ptr<engine::Sprite> CheckBadgeSprite() {
  return ui::SpriteOf(ui::BakedImage("task check badge", [] {
    auto image = ui::BlankImage(128, 128, kMint, "Task Check");
    ui::PaintShape(
        *image,
        [](const Vector2& p) {
          return sdf::Circle(p, {64, 64}, 62);
        },
        Color::White());
    // The smaller mint disc leaves an 8 px white ring (62 - 54) around the badge.
    ui::PaintShape(
        *image,
        [](const Vector2& p) {
          return sdf::Circle(p, {64, 64}, 54);
        },
        kMint);
    ui::PaintShape(
        *image,
        [](const Vector2& p) {
          return sdf::Union(sdf::Segment(p, {36, 66}, {56, 44}, 8), sdf::Segment(p, {56, 44}, {94, 86}, 8));
        },
        Color::White());
    return image;
  }));
}

// Painted white so that the particle colours can tint it.
std::shared_ptr<engine::Sprite> StarSprite() {
  return ui::SpriteOf(ui::BakedImage("task sparkle star", [] {
    auto image = ui::BlankImage(64, 64, Color::White(), "Task Star");
    ui::PaintShape(
        *image,
        [](const Vector2& p) {
          return sdf::Star(p, {32, 32}, 30, 9, 4);
        },
        Color::White());
    return image;
  }));
}

// None, Destruction and values outside the enum end in a null sprite, so callers must be ready for
// one.
std::shared_ptr<engine::Sprite> TaskIconSprite(Issue issue) {
  switch (issue) {
    case Issue::Plaque:
      return IconOf("plaque", kEnamel, PlaqueMark);
    case Issue::Caries:
      return IconOf("caries", kEnamel, CariesMark);
    case Issue::Decay:
      return IconOf("decay", Color::Hex("#d9c7a0"), DecayMark);
    case Issue::GoldenGrill:
      return IconOf("grill", kGold, GrillMark);
    case Issue::Braces:
      return IconOf("braces", kEnamel, BracesMark);
    case Issue::Engravings:
      return IconOf("engraving", kEnamel, EngravingMark);
    case Issue::ShapeChange:
      return IconOf("shape", kEnamel, ShapeMark);
    case Issue::None:
    case Issue::Destruction:
      break;
  }
  return nullptr;
}

}  // namespace game::content
