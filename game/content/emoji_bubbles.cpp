/*
 * Paints round cartoon faces in speech bubbles from signed distance shapes, stores them as sprites
 * in the emoji config, and builds the two widgets that show them. A face is made in layers: the
 * bubble and skin first, then eyes, brows, mouth and extras, each covering what lies below, so the
 * order of calls matters. The config goes from face names to sprites through one cached step, so a
 * face named in several lists is baked under a single key. Painting and building are separate
 * entry points that share no state here beyond the art constants.
 */
#include "game/content/emoji_bubbles.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "game/client/emoji_ui_widget.h"
#include "game/config/emojis_config.h"

namespace game::content {

namespace sdf = engine::ui::sdf;
using engine::Color;
using engine::Vector2;
using engine::ui::PaintShape;

namespace {

constexpr int kSize = 256;
// Pixel coordinates run upward: the face sits at y 146, above the middle of the 256-pixel square,
// to leave room for the tail, whose tip is at y 4.
const Vector2 kFace{128, 146};
constexpr float kFaceRadius = 84;
const Color kInk = Color::Hex("#5a3212");
const Color kBubble = Color::Hex("#ffffff");
const Color kBubbleEdge = Color::Hex("#d9cbe8");
const Color kYellow = Color::Hex("#ffd23f");
const Color kRim = Color::Hex("#e89a1c");
const Color kRed = Color::Hex("#ff4d6d");
const Color kTongue = Color::Hex("#ff7a8a");
const Color kSweat = Color::Hex("#6ec6ff");

// Turns an offset from the face's centre into image pixels, so features move with kFace: At(0,
// -36) is (128, 110).
Vector2 At(float x, float y) { return {kFace.x + x, kFace.y + y}; }

// A white speech bubble with a soft lilac edge and a tail pointing down at the mouth, holding a
// round face of `skin`.
std::shared_ptr<engine::Image> BubbleWithFace(const char* name, const Color& skin, const Color& rim) {
  auto image = engine::ui::BlankImage(kSize, kSize, Color(1, 1, 1, 0), name);
  // Returns the bubble's outline swollen by `grow` pixels, so the edge and the fill come from the
  // same shape and stay aligned.
  auto bubble = [](float grow) {
    return [grow](const Vector2& p) {
      return sdf::Union(sdf::Circle(p, kFace, 112 + grow),
                        sdf::Triangle(p, {104 - grow, 52}, {152 + grow, 52}, {128, 4 - grow * 1.5f}));
    };
  };
  // The larger lilac shape goes down first; the white one then covers all but its outer 6 pixels,
  // which remain as the edge.
  PaintShape(*image, bubble(6), kBubbleEdge);
  PaintShape(*image, bubble(0), kBubble);
  // The same trick with circles: a rim of radius 90 under skin of radius 84 shows as a 6-pixel
  // ring.
  PaintShape(
      *image, [](const Vector2& p) { return sdf::Circle(p, kFace, kFaceRadius + 6); }, rim);
  PaintShape(
      *image, [](const Vector2& p) { return sdf::Circle(p, kFace, kFaceRadius); }, skin);
  return image;
}

// Paints a disc 30 pixels to each side of the face's centre line; calling it again with a smaller
// radius lays pupils over whites.
void Eyes(engine::Image& image, float radius, const Color& color, float y = 16) {
  for (float x : {-30.0f, 30.0f})
    PaintShape(
        image, [x, y, radius](const Vector2& p) { return sdf::Circle(p, At(x, y), radius); }, color);
}

void WideEyes(engine::Image& image) {
  Eyes(image, 18, Color::White());
  Eyes(image, 8, kInk);
}

// Each eye is a ring cut to the part above its own centre, since the second term is negative only
// where p.y is greater than 156. What is left is an arch, the shape of a smiling closed eye.
void ClosedHappyEyes(engine::Image& image) {
  for (float x : {-30.0f, 30.0f})
    PaintShape(
        image, [x](const Vector2& p) { return sdf::Intersect(sdf::Ring(p, At(x, 10), 14, 5), At(0, 10).y - p.y); },
        kInk);
}

void Brows(engine::Image& image, float tilt, float y = 40) {
  // tilt > 0 lowers the inner ends (cross), < 0 raises them (worried).
  for (float side : {-1.0f, 1.0f})
    PaintShape(
        image,
        [side, tilt, y](const Vector2& p) {
          // With tilt 8 and y 40 the outer ends sit at 48 and the inner ends at 32, which reads as
          // a scowl.
          return sdf::Segment(p, At(side * 46, y + tilt), At(side * 16, y - tilt), 5);
        },
        kInk);
}

void OpenSmile(engine::Image& image) {
  // Keeps the lower half of a circle, flat side up; the shape is named because the tongue below is
  // clipped by it too.
  const auto mouth = [](const Vector2& p) {
    return sdf::Intersect(sdf::Circle(p, At(0, -14), 40), p.y - At(0, -14).y);
  };
  PaintShape(image, mouth, kInk);
  // Adding 6 to the distance shrinks the mouth by 6 pixels, so the tongue never touches the dark
  // lip however its own circle is moved.
  PaintShape(
      image, [mouth](const Vector2& p) { return sdf::Intersect(mouth(p) + 6, sdf::Circle(p, At(0, -58), 24)); },
      kTongue);
}

// Only the top of the ring survives, the part higher than 50 below the face's centre, giving a
// short arch with its ends turned down.
void Frown(engine::Image& image) {
  PaintShape(
      image, [](const Vector2& p) { return sdf::Intersect(sdf::Ring(p, At(0, -70), 34, 6), At(0, -50).y - p.y); },
      kInk);
}

void RoundMouth(engine::Image& image, float rx, float ry) {
  PaintShape(
      image,
      [rx, ry](const Vector2& p) {
        // Measures in units of the two radii, where the ellipse is a circle of radius 1, then
        // scales back to pixels by the smaller one. The edge is exact but the distance elsewhere
        // is approximate: with radii 16 and 20 the centre gives -16.
        const Vector2 q{(p.x - At(0, -36).x) / rx, (p.y - At(0, -36).y) / ry};
        return (std::sqrt(q.x * q.x + q.y * q.y) - 1) * std::min(rx, ry);
      },
      kInk);
}

void GrittedTeeth(engine::Image& image) {
  PaintShape(
      image,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, At(0, -36), {40, 16}, 10);
      },
      kInk);
  // The white plate is 5 pixels smaller on each side than the dark one, which leaves the outline.
  PaintShape(
      image,
      [](const Vector2& p) {
        return sdf::RoundedBox(p, At(0, -36), {35, 11}, 7);
      },
      Color::White());
  // Two upright lines and one level line divide the plate into six teeth; the uprights run from
  // -25 to -47, exactly the plate's height.
  for (float x : {-12.0f, 12.0f})
    PaintShape(
        image, [x](const Vector2& p) { return sdf::Segment(p, At(x, -25), At(x, -47), 2); }, kInk);
  PaintShape(
      image, [](const Vector2& p) { return sdf::Segment(p, At(-34, -36), At(34, -36), 2); }, kInk);
}

void Star(engine::Image& image, Vector2 centre, float radius, const Color& color) {
  PaintShape(
      image, [centre, radius](const Vector2& p) { return sdf::Star(p, centre, radius, radius * 0.45f, 5); }, color);
}

void Heart(engine::Image& image, Vector2 centre, float size) {
  PaintShape(
      image,
      [centre, size](const Vector2& p) {
        // The lobes must overlap to close the middle: at size 15 their centres are 7.5 from the
        // axis and their radius is 8.25.
        const float lobes = sdf::Union(sdf::Circle(p, {centre.x - size * 0.5f, centre.y + size * 0.3f}, size * 0.55f),
                                       sdf::Circle(p, {centre.x + size * 0.5f, centre.y + size * 0.3f}, size * 0.55f));
        // The triangle is almost as wide as the two lobes together, so the sides run down to the
        // point without a step.
        return sdf::Union(lobes, sdf::Triangle(p, {centre.x - size * 1.02f, centre.y + size * 0.1f},
                                               {centre.x + size * 1.02f, centre.y + size * 0.1f},
                                               {centre.x, centre.y - size * 1.1f}));
      },
      kRed);
}

void Sweat(engine::Image& image) {
  PaintShape(
      image,
      [](const Vector2& p) {
        // A disc with a triangle on top whose tip is at 60, making a drop at the temple.
        return sdf::Union(sdf::Circle(p, At(62, 30), 12), sdf::Triangle(p, At(51, 34), At(73, 34), At(62, 60)));
      },
      kSweat);
}

// Paints one face from scratch. Cases that return are complete; Sparkle and None leave the switch
// for the beaming face at the end, though FaceSprite turns None away before it gets here.
std::shared_ptr<engine::Image> Paint(EmojiFace face) {
  const Color angry = Color::Hex("#ff9a4a");
  const Color furious = Color::Hex("#ff5a4e");
  const Color pale = Color::Hex("#cfe8ff");
  switch (face) {
    case EmojiFace::Grin: {
      auto image = BubbleWithFace("Bubble Grin", kYellow, kRim);
      ClosedHappyEyes(*image);
      OpenSmile(*image);
      return image;
    }
    case EmojiFace::Hearts: {
      auto image = BubbleWithFace("Bubble Hearts", kYellow, kRim);
      for (float x : {-30.0f, 30.0f}) Heart(*image, At(x, 14), 15);
      OpenSmile(*image);
      return image;
    }
    case EmojiFace::Starry: {
      auto image = BubbleWithFace("Bubble Starry", kYellow, kRim);
      for (float x : {-30.0f, 30.0f}) Star(*image, At(x, 16), 22, Color::Hex("#ff8a00"));
      OpenSmile(*image);
      return image;
    }
    case EmojiFace::Angry: {
      auto image = BubbleWithFace("Bubble Angry", angry, Color::Hex("#e0602a"));
      Brows(*image, 8);
      // The eyes sit at 12 rather than 16 to stay under the lowered brows: their tops reach 21,
      // while the inner brow ends are at 32 here and at 29 on the furious face.
      Eyes(*image, 9, kInk, 12);
      Frown(*image);
      return image;
    }
    case EmojiFace::Furious: {
      auto image = BubbleWithFace("Bubble Furious", furious, Color::Hex("#c8322c"));
      Brows(*image, 11);
      Eyes(*image, 9, kInk, 12);
      GrittedTeeth(*image);
      return image;
    }
    case EmojiFace::Scared: {
      auto image = BubbleWithFace("Bubble Scared", pale, Color::Hex("#8fb8e8"));
      // Raised to 46 because the wide eyes reach up to 34 and the outer brow ends drop to 39.
      Brows(*image, -7, 46);
      WideEyes(*image);
      RoundMouth(*image, 16, 20);
      Sweat(*image);
      return image;
    }
    case EmojiFace::Shocked: {
      auto image = BubbleWithFace("Bubble Shocked", kYellow, kRim);
      WideEyes(*image);
      RoundMouth(*image, 22, 26);
      return image;
    }
    case EmojiFace::Worried: {
      auto image = BubbleWithFace("Bubble Worried", kYellow, kRim);
      Brows(*image, -7, 44);
      Eyes(*image, 10, kInk);
      PaintShape(
          *image,
          [](const Vector2& p) {
            // One full sine wave over the 80 pixels from -40 to 40, swinging 7 up and down; at
            // -20, a quarter of the way, it is at its highest.
            const float wave = At(0, -38).y + 7 * std::sin((p.x - At(-40, 0).x) / 80 * 2 * engine::mathf::Pi);
            // The vertical gap to the wave less 6 gives a line about 12 pixels thick; beyond the
            // ends a large distance keeps the shape empty.
            return std::abs(p.x - kFace.x) < 40 ? std::abs(p.y - wave) - 6 : 1e3f;
          },
          kInk);
      Sweat(*image);
      return image;
    }
    case EmojiFace::Grimace: {
      auto image = BubbleWithFace("Bubble Grimace", kYellow, kRim);
      // Squeezed eyes: > <
      for (float side : {-1.0f, 1.0f}) {
        PaintShape(
            *image, [side](const Vector2& p) { return sdf::Segment(p, At(side * 44, 28), At(side * 20, 16), 5); },
            kInk);
        PaintShape(
            *image, [side](const Vector2& p) { return sdf::Segment(p, At(side * 20, 16), At(side * 44, 4), 5); }, kInk);
      }
      GrittedTeeth(*image);
      return image;
    }
    case EmojiFace::Sparkle:
    case EmojiFace::None:
      break;
  }
  // A beaming face with sparkles: the shine the cleaning is about to bring.
  auto image = BubbleWithFace("Bubble Sparkle", kYellow, kRim);
  ClosedHappyEyes(*image);
  OpenSmile(*image);
  // The stars' centres lie about 97 pixels from the face's centre, just past the rim at 90, so
  // they twinkle on the white of the bubble.
  Star(*image, At(-74, 62), 20, Color::Hex("#7fd6ff"));
  Star(*image, At(80, 56), 14, Color::Hex("#7fd6ff"));
  Star(*image, At(72, -66), 11, Color::Hex("#ffe066"));
  return image;
}

// Gives null for None. Otherwise the enum's number makes the key, and Paint is handed over as a
// callback for the cache to run when it needs the picture.
EmojiSprite FaceSprite(EmojiFace face) {
  if (face == EmojiFace::None) return nullptr;
  const std::string key = "emoji bubble " + std::to_string(static_cast<int>(face));
  return engine::ui::SpriteOf(engine::ui::BakedImage(key, [face] { return Paint(face); }));
}

// Faces without a sprite are dropped, so the result can be shorter than `faces` and its indexes
// need not match.
std::vector<EmojiSprite> FaceSprites(const std::vector<EmojiFace>& faces) {
  std::vector<EmojiSprite> sprites;
  for (EmojiFace face : faces)
    if (EmojiSprite sprite = FaceSprite(face)) sprites.push_back(std::move(sprite));
  return sprites;
}

}  // namespace

// Replaces the sprite lists instead of adding to them, so a repeated call leaves no duplicates. A
// start emoji is null when its face is None, and readers must allow for that.
void PaintEmojiBubbles(EmojisConfig& config) {
  config.happyEmojies = FaceSprites(config.happyEmojiFaces);
  config.scaredEmojies = FaceSprites(config.scaredEmojiFaces);
  config.angryEmojies = FaceSprites(config.angryEmojiFaces);
  config.goldenGrillsStartEmoji = FaceSprite(config.goldenGrillsStartFace);
  config.decayStartEmoji = FaceSprite(config.decayStartFace);
  config.plaqueStartEmoji = FaceSprite(config.plaqueStartFace);
}

void BuildEmojiBubbles(engine::Runtime& runtime, engine::GameObject& canvas) {
  runtime.Build([&canvas](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
    engine::GameObject& root = engine::ui::CreateElement(rt, "EmojiBubbles", canvas);
    // The root fills the canvas, so the top-centre anchor of the bubbles below is the canvas's
    // own.
    root.GetComponent<engine::ui::RectTransform>()->Stretch();
    for (const bool left : {true, false}) {
      engine::GameObject& bubble = engine::ui::CreateElement(rt, left ? "EmojiLeft" : "EmojiRight", root);
      engine::ui::PlaceElement(bubble, {0.5f, 1},
                               {left ? -kEmojiBubbleOffset.x : kEmojiBubbleOffset.x, kEmojiBubbleOffset.y}, {260, 260});
      auto& image = bubble.AddComponent<engine::ui::Image>();
      image.SetPreserveAspect(true);
      // Touches pass through the bubbles to whatever lies beneath.
      image.SetRaycastTarget(false);
      bubble.AddComponent<EmojiUIWidget>().isLeft = left;
    }
    return root;
  });
}

}  // namespace game::content
