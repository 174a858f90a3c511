/*
 * Paints the emoji faces into the stress config and builds the widget that shows them. Each face
 * starts from a shared yellow disc, gets its features painted on top, and is baked under a key so
 * that later requests reuse it. The widget is a root with the bar's track, the face and the alert
 * as children and the fill inside the track; each moving piece carries its own controller. In the
 * drawings y points up and a distance below zero is inside the shape, so intersecting with a plain
 * y difference cuts a shape in half.
 */
#include "game/content/stress_widgets.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "game/client/stress_alert_blink_controller.h"
#include "game/client/stress_bar_controller.h"
#include "game/client/stress_emoji_controller.h"
#include "game/client/stress_widget_controller.h"
#include "game/config/stress_config.h"

namespace game::content {

namespace sdf = engine::ui::sdf;
using engine::Color;
using engine::Vector2;

namespace {

constexpr int kFaceSize = 256;
const Color kFaceYellow = Color::Hex("#ffd23f");
const Color kFaceRim = Color::Hex("#e89a1c");
const Color kInk = Color::Hex("#5a3212");
const Color kSweat = Color::Hex("#6ec6ff");
const Color kAlertRed = Color::Hex("#ff3b4e");

// The round face every emoji shares, with its rim; features go on top.
std::shared_ptr<engine::Image> BlankFace(const char* name) {
  auto image = engine::ui::BlankImage(kFaceSize, kFaceSize, kFaceYellow, name);
  const Vector2 c{kFaceSize / 2.0f, kFaceSize / 2.0f};
  // The 120-pixel rim disc goes first and the 110-pixel face covers its middle, leaving a rim 10
  // pixels wide.
  engine::ui::PaintShape(
      *image, [c](const Vector2& p) { return sdf::Circle(p, c, 120); }, kFaceRim);
  engine::ui::PaintShape(
      *image, [c](const Vector2& p) { return sdf::Circle(p, c, 110); }, kFaceYellow);
  return image;
}

void PaintCalm(engine::Image& image) {
  // Closed, content eyes and a wide smile.
  for (float x : {88.0f, 168.0f})
    engine::ui::PaintShape(
        image,
        [x](const Vector2& p) {
          // 140 - p.y is negative above y 140, so only the upper half of the ring is left: an
          // arch, which reads as a closed eye.
          return sdf::Intersect(sdf::Ring(p, {x, 140}, 18, 6), 140 - p.y);
        },
        kInk);
  engine::ui::PaintShape(
      image,
      [](const Vector2& p) {
        // The opposite cut to the eyes: only the part of the ring below y 112 stays, which curves
        // up at its ends as a smile.
        return sdf::Intersect(sdf::Ring(p, {128, 120}, 52, 8), p.y - 112);
      },
      kInk);
}

void PaintUneasy(engine::Image& image) {
  // Round eyes under worried brows and a wobbly mouth.
  for (float x : {92.0f, 164.0f}) {
    engine::ui::PaintShape(
        image,
        [x](const Vector2& p) {
          return sdf::Circle(p, {x, 144}, 13);
        },
        kInk);
    // The sign mirrors the brow for the right eye. For the left eye at 92 the brow runs from
    // (70.4, 176) up to (104, 186), so the end near the nose is the higher one, which gives the
    // worried look.
    const float inner = x < 128 ? 12.0f : -12.0f;
    engine::ui::PaintShape(
        image,
        [x, inner](const Vector2& p) {
          return sdf::Segment(p, {x - inner * 1.8f, 176}, {x + inner, 186}, 5);
        },
        kInk);
  }
  engine::ui::PaintShape(
      image,
      [](const Vector2& p) {
        // One full sine wave between x 88 and 168, swinging 7 pixels either side of y 78.
        const float wave = 78 + 7 * std::sin((p.x - 88) / 80 * 2 * engine::mathf::Pi);
        const bool inside = p.x > 84 && p.x < 172;
        // Measures straight up and down from the wave, 6 pixels to each side. Beyond the mouth's
        // ends it returns a large distance, so the wave does not run on across the face.
        return inside ? std::abs(p.y - wave) - 6 : 1e3f;
      },
      kInk);
}

void PaintPanicked(engine::Image& image) {
  // Wide white eyes with small pupils, a screaming mouth and a bead of sweat.
  for (float x : {90.0f, 166.0f}) {
    engine::ui::PaintShape(
        image,
        [x](const Vector2& p) {
          return sdf::Circle(p, {x, 148}, 24);
        },
        Color::White());
    // The pupil is painted after the white of the same eye, or the white would cover it.
    engine::ui::PaintShape(
        image,
        [x](const Vector2& p) {
          return sdf::Circle(p, {x, 148}, 9);
        },
        kInk);
  }
  engine::ui::PaintShape(
      image,
      [](const Vector2& p) {
        // Squeezes an ellipse 30 wide and 38 high from its centre into a unit circle. Multiplying
        // by 30 afterwards brings the result back to roughly pixels: -30 at the centre and 0 on
        // the edge, as at (158, 76).
        const Vector2 q{(p.x - 128) / 30, (p.y - 76) / 38};
        return (std::sqrt(q.x * q.x + q.y * q.y) - 1) * 30;
      },
      kInk);
  engine::ui::PaintShape(
      image,
      [](const Vector2& p) {
        // A circle with a triangle on top whose tip is at y 216 makes the drop.
        return sdf::Union(sdf::Circle(p, {206, 178}, 16), sdf::Triangle(p, {191, 184}, {221, 184}, {206, 216}));
      },
      kSweat);
}

std::shared_ptr<engine::Image> PaintFace(StressEmojiFace face) {
  switch (face) {
    case StressEmojiFace::Calm: {
      auto image = BlankFace("Emoji Calm");
      PaintCalm(*image);
      return image;
    }
    case StressEmojiFace::Uneasy: {
      auto image = BlankFace("Emoji Uneasy");
      PaintUneasy(*image);
      return image;
    }
    // Panicked leaves the switch and is painted below, as is a value outside the enum, so an image
    // is returned in every case.
    case StressEmojiFace::Panicked:
      break;
  }
  auto image = BlankFace("Emoji Panicked");
  PaintPanicked(*image);
  return image;
}

// Faces are painted once per process; every scene that shows one shares the picture.
std::shared_ptr<engine::Sprite> FaceSprite(StressEmojiFace face) {
  // The key holds the face's number, not the stress level, so two levels set to the same face
  // share one picture.
  const std::string key = "stress emoji " + std::to_string(static_cast<int>(face));
  return engine::ui::SpriteOf(engine::ui::BakedImage(key, [face] { return PaintFace(face); }));
}

std::shared_ptr<engine::Sprite> AlertSprite() {
  return engine::ui::SpriteOf(engine::ui::BakedImage("stress alert", [] {
    auto image = engine::ui::BlankImage(128, 128, kAlertRed, "Stress Alert");
    engine::ui::PaintShape(
        *image,
        [](const Vector2& p) {
          return sdf::Circle(p, {64, 64}, 60);
        },
        kAlertRed);
    engine::ui::PaintShape(
        *image,
        [](const Vector2& p) {
          return sdf::Union(sdf::Segment(p, {64, 58}, {64, 98}, 9), sdf::Circle(p, {64, 34}, 9));
        },
        Color::White());
    return image;
  }));
}

}  // namespace

// Picks the pictures by the face each level names in the config and replaces whatever sprites were
// there.
void PaintStressEmojis(StressConfig& config) {
  config.smallStressEmoji = FaceSprite(config.smallStressEmojiFace);
  config.mediumStressEmoji = FaceSprite(config.mediumStressEmojiFace);
  config.highStressEmoji = FaceSprite(config.highStressEmojiFace);
}

engine::GameObject& BuildStressWidgets(engine::Runtime& runtime, engine::GameObject& parent, Vector2 offset) {
  return runtime.Build([&parent, offset](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
    engine::GameObject& root = engine::ui::CreateElement(rt, "StressWidget", parent);
    // Anchored to the middle of the parent's top edge; the children are placed from the root's
    // centre. The track spans x -210 to 350 and the face -370 to -200, so the face overlaps the
    // bar's left end by 10 units.
    engine::ui::PlaceElement(root, {0.5f, 1}, offset, {760, 170});
    root.AddComponent<engine::ui::CanvasGroup>();
    root.AddComponent<StressWidgetController>();

    engine::GameObject& track = engine::ui::CreateElement(rt, "StressBar", root);
    engine::ui::PlaceElement(track, {0.5f, 0.5f}, {70, 0}, {560, 64});
    auto& trackImage = track.AddComponent<engine::ui::Image>();
    trackImage.SetSprite(
        engine::ui::RoundedRectSprite(96, 96, 32, Color(0.16f, 0.1f, 0.22f, 0.55f), 4, Color(1, 1, 1, 0.85f)));
    // Slicing keeps the round corners in shape while the 96-pixel sprite is stretched to 560 by
    // 64.
    trackImage.SetType(engine::ui::ImageType::Sliced);

    engine::GameObject& fill = engine::ui::CreateElement(rt, "StressBarFill", track);
    // 540 by 44 inside a track of 560 by 64 leaves a margin of 10 units on every side.
    engine::ui::PlaceElement(fill, {0.5f, 0.5f}, {0, 0}, {540, 44});
    auto& fillImage = fill.AddComponent<engine::ui::Image>();
    fillImage.SetSprite(engine::ui::RoundedRectSprite(64, 64, 22, Color::White()));
    fillImage.SetType(engine::ui::ImageType::Filled);
    fillImage.SetFillMethod(engine::ui::FillMethod::Horizontal);
    fillImage.SetFillOrigin(engine::ui::FillOrigin::Left);
    // The bar starts empty and fills from the left as the amount rises.
    fillImage.SetFillAmount(0);
    fillImage.SetRaycastTarget(false);
    fill.AddComponent<StressBarController>();

    engine::GameObject& face = engine::ui::CreateElement(rt, "StressEmoji", root);
    engine::ui::PlaceElement(face, {0.5f, 0.5f}, {-285, 0}, {170, 170});
    // No sprite is set here; the face pictures are held by the config. Keeping the aspect stops a
    // picture from being stretched.
    auto& faceImage = face.AddComponent<engine::ui::Image>();
    faceImage.SetPreserveAspect(true);
    faceImage.SetRaycastTarget(false);
    face.AddComponent<StressEmojiController>();

    engine::GameObject& alert = engine::ui::CreateElement(rt, "StressAlert", root);
    engine::ui::PlaceElement(alert, {0.5f, 0.5f}, {355, 40}, {96, 96});
    auto& alertImage = alert.AddComponent<engine::ui::Image>();
    alertImage.SetSprite(AlertSprite());
    // Fully transparent at first, so the alert does not show until its alpha is raised.
    alertImage.SetColor(Color(1, 1, 1, 0));
    alertImage.SetRaycastTarget(false);
    alert.AddComponent<StressAlertBlinkController>();
    return root;
  });
}

}  // namespace game::content
