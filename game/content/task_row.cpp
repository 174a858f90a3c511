#include "game/content/task_row.h"

#include <cmath>
#include <string>

#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_particles.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/text.h"
#include "game/features/feature_object_filters.h"
#include "game/ui/task_bar.h"
#include "game/ui/task_bar_controller.h"
#include "game/ui/task_icons.h"
#include "game/ui/task_labels.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Issue = ToothIssueDefinition;
namespace sdf = engine::ui::sdf;
namespace ui = engine::ui;

namespace {

const Color kInk = Color::Hex("#4a3b6b");
const Color kEnamel = Color::Hex("#fffdf7");
const Color kPanel = Color::Hex("#fffafcee");
const Color kDisc = Color::Hex("#ffe3eacc");
const Color kMint = Color::Hex("#3fc79a");
const Color kGold = Color::Hex("#ffc93c");
const Color kStar = Color::Hex("#fff3a8");

constexpr int kIconSize = 256;

// ---------------------------------------------------------------------------------- art

// A cartoon molar: a rounded crown over two roots, centred in a 256 px square.
float ToothShape(const Vector2& p) {
  const float crown = sdf::RoundedBox(p, {128, 154}, {78, 62}, 46);
  const float roots = sdf::Union(sdf::Segment(p, {96, 118}, {90, 44}, 24), sdf::Segment(p, {160, 118}, {166, 44}, 24));
  return sdf::Union(crown, roots);
}

void PaintTooth(engine::Image& image, const Color& enamel) {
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
        float d = 1e3f;
        for (int i = 0; i + 1 < 4; ++i) d = sdf::Union(d, sdf::Segment(p, crack[i], crack[i + 1], 6));
        return d;
      },
      Color::Hex("#5b3b2e"));
}

void GrillMark(engine::Image& image) {
  ui::PaintShape(
      image,
      [](const Vector2& p) {
        return sdf::Star(p, {196, 206}, 34, 13, 4);
      },
      Color::White());
}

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
          const float x = 70 + 32.0f * static_cast<float>(i);
          d = sdf::Union(d, sdf::Segment(p, {x, 206}, {x + 16, 230}, 6));
          d = sdf::Union(d, sdf::Segment(p, {x + 16, 230}, {x + 32, 206}, 6));
        }
        return d;
      },
      Color::Hex("#ff8fb1"));
}

std::shared_ptr<engine::Sprite> IconOf(const char* key, const Color& enamel, Mark mark) {
  return ui::SpriteOf(ui::BakedImage(std::string("task icon ") + key, [enamel, mark] {
    auto image = ui::BlankImage(kIconSize, kIconSize, enamel, "Task Icon");
    PaintTooth(*image, enamel);
    mark(*image);
    return image;
  }));
}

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

// ---------------------------------------------------------------------------------- layout

GameObject& Element(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  GameObject& object = ui::CreateElement(parent.runtime(), name, parent);
  ui::PlaceElement(object, {0.5f, 0.5f}, position, size);
  return object;
}

ui::Image& Picture(GameObject& object, std::shared_ptr<engine::Sprite> sprite, const Color& color = Color::White()) {
  auto& image = object.AddComponent<ui::Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(color);
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

ui::Text& Label(GameObject& object, float fontSize, const Color& color) {
  auto& text = object.AddComponent<ui::Text>();
  text.SetFontSize(fontSize);
  text.SetColor(color);
  text.SetAlignment(ui::TextAnchor::MiddleCenter);
  text.SetBestFit(true, fontSize * 0.6f);
  text.SetRaycastTarget(false);
  return text;
}

void SetIconSprites(TaskIconController& icon) {
  icon.plaqueSprite = TaskIconSprite(Issue::Plaque);
  icon.cariesSprite = TaskIconSprite(Issue::Caries);
  icon.decaySprite = TaskIconSprite(Issue::Decay);
  icon.goldenFrillsSprite = TaskIconSprite(Issue::GoldenGrill);
  icon.bracletsSprite = TaskIconSprite(Issue::Braces);
  icon.engravingSprite = TaskIconSprite(Issue::Engravings);
  icon.sharpeningSprite = TaskIconSprite(Issue::ShapeChange);
}

// Stars that pop out around a point and fade where they stop, hardly falling.
ui::CanvasParticles& Sparkle(GameObject& object, Vector2 speed) {
  auto& sparkle = object.AddComponent<ui::CanvasParticles>();
  sparkle.sprite = StarSprite();
  sparkle.colors = {kStar, kGold, Color::White()};
  sparkle.speed = speed;
  sparkle.lifetime = {0.5f, 0.9f};
  sparkle.size = {30, 58};
  sparkle.gravity = 120;
  sparkle.spin = {-180, 180};
  return sparkle;
}

void AddPosition(GameObject& row, int order) {
  GameObject& position = Element(row, "Task" + std::to_string(order), {0, 0}, {150, 150});
  position.AddComponent<ui::CanvasGroup>().SetAlpha(0);
  position.AddComponent<TaskWidget>().taskOrder = order;

  GameObject& disc = Element(position, "Background", {0, 0}, {84, 84});
  Picture(disc, ui::CircleSprite(128, Color::White()), kDisc);
  disc.AddComponent<TaskIconBackgroundController>().taskOrder = order;

  GameObject& icon = Element(position, "Icon", {0, 0}, {116, 116});
  Picture(icon, nullptr).SetEnabled(false);
  auto& iconController = icon.AddComponent<TaskIconController>();
  iconController.levelTaskOrder = order;
  SetIconSprites(iconController);

  GameObject& sparkle = Element(position, "Sparkle", {0, 0}, {10, 10});
  GameObject& check = Element(position, "Check", {44, -40}, {58, 58});
  Picture(check, CheckBadgeSprite());
  auto& finished = check.AddComponent<TaskIconFinished>();
  finished.taskOrder = order;
  finished.sparkle = &Sparkle(sparkle, {240, 420});

  GameObject& number = Element(position, "Number", {0, -78}, {96, 52});
  auto& pill = number.AddComponent<ui::Image>();
  pill.SetSprite(ui::RoundedRectSprite(96, 64, 26, kInk));
  pill.SetType(ui::ImageType::Sliced);
  pill.SetRaycastTarget(false);
  Label(Element(number, "Count", {0, 2}, {86, 46}), 38, Color::White());
  number.AddComponent<TaskNumberController>().taskOrder = order;
}

// The panel pops in while "Showing" and shrinks away otherwise.
void AddPanelAnimation(engine::Animator& animator) {
  constexpr float kForever = 1e6f;
  animator.AddClip({"Shown", kForever, true, true, [](const engine::AnimationPose& pose) {
                      const float t = std::min(pose.time / 0.35f, 1.0f);
                      const float back = 1 + 2.2f * std::pow(t - 1, 3.0f) + 1.2f * std::pow(t - 1, 2.0f);
                      pose.transform.SetLocalScale(pose.restScale * back);
                    }});
  animator.AddClip({"Hidden", kForever, true, true, [](const engine::AnimationPose& pose) {
                      pose.transform.SetLocalScale(pose.restScale * std::max(0.0f, 1 - pose.time / 0.2f));
                    }});
  animator.SetDefaultClip("Hidden");
  animator.BindBool(TaskAnimationController::kShowing, "Shown");
}

void AddPanel(GameObject& row) {
  GameObject& panel = Element(row, "TaskPanel", {0, 160}, {640, 116});
  auto& background = panel.AddComponent<ui::Image>();
  background.SetSprite(ui::RoundedRectSprite(160, 120, 56, kPanel, 5, Color::Hex("#ffd3e2")));
  background.SetType(ui::ImageType::Sliced);
  background.SetRaycastTarget(false);
  AddPanelAnimation(panel.AddComponent<engine::Animator>());
  panel.AddComponent<TaskAnimationController>();

  GameObject& icon = Element(panel, "CurrentIcon", {-250, 0}, {96, 96});
  Picture(icon, nullptr).SetEnabled(false);
  auto& current = icon.AddComponent<TaskIconController>();
  current.levelTaskOrder = -1;
  SetIconSprites(current);

  GameObject& text = Element(panel, "TaskDescription", {50, 2}, {480, 90});
  Label(text, 56, kInk);
  text.AddComponent<TaskDescriptionLabelController>();
}

void AddShine(GameObject& row) {
  GameObject& shine = Element(row, "TaskShine", {0, 0}, {10, 10});
  auto& sparkle = Sparkle(shine, {160, 420});
  sparkle.direction = 90;
  sparkle.spread = 150;
  shine.AddComponent<TaskShineParticles>();
}

// ---------------------------------------------------------------------------------- the bar

void RegisterTaskBarElement(engine::Runtime& runtime) {
  if (runtime.HasTemplate(kTaskBarElementTemplate)) return;
  runtime.RegisterTemplate(kTaskBarElementTemplate, [](engine::Runtime& rt, engine::Transform* parent) -> GameObject& {
    GameObject& element = rt.CreateObject("TaskBarElement", parent);
    auto& rect = element.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({TaskBar::kElementSize, TaskBar::kElementSize});
    Picture(element, ui::RingSprite(128, 14, kInk));
    return element;
  });
}

void AddFrameAnimation(engine::Animator& animator) {
  animator.AddClip({"Show", 0.25f, false, true, [](const engine::AnimationPose& pose) {
                      pose.transform.SetLocalScale(pose.restScale * pose.normalizedTime);
                    }});
  animator.AddClip({"Hide", 0.15f, false, false, [](const engine::AnimationPose& pose) {
                      pose.transform.SetLocalScale(pose.restScale * (1 - pose.normalizedTime));
                    }});
}

// A prepared row of `slots` slots: child 0 is its backing strip, the slots follow it.
GameObject& AddSlotRow(GameObject& parent, const char* name, int slots) {
  constexpr float kSlotStep = 130;
  GameObject& row = Element(parent, name, {0, 0}, {kSlotStep * static_cast<float>(slots), 110});
  GameObject& strip = Element(row, "Strip", {0, 0}, {kSlotStep * static_cast<float>(slots) + 20, 120});
  Picture(strip, ui::RoundedRectSprite(128, 120, 56, kPanel)).SetType(ui::ImageType::Sliced);
  for (int i = 0; i < slots; ++i) {
    const float x = kSlotStep * (static_cast<float>(i) - static_cast<float>(slots - 1) * 0.5f);
    Picture(Element(row, "Slot" + std::to_string(i + 1), {x, 0}, {90, 90}), nullptr);
  }
  return row;
}

void AddSlotRows(GameObject& root) {
  GameObject& holder = Element(root, "TaskRows", {0, -150}, {100, 100});
  auto& rows = holder.AddComponent<TaskBarController>();
  rows.twoTasks = &AddSlotRow(holder, "TwoTasks", 2);
  rows.threeTasks = &AddSlotRow(holder, "ThreeTasks", 3);
  GameObject& frame = Element(holder, "TaskRowsFrame", {0, 0}, {116, 116});
  Picture(frame, ui::RingSprite(128, 10, kGold));
  rows.taskFrame = &frame.AddComponent<engine::Animator>();
  AddFrameAnimation(*rows.taskFrame);
  rows.taskNotCompleteSprite = ui::RingSprite(128, 14, kInk);
  rows.taskCompleteSprite = CheckBadgeSprite();
}

}  // namespace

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

void BuildTaskRow(GameObject& slot) {
  slot.runtime().Build([&slot](engine::Runtime&, engine::Transform*) -> GameObject& {
    GameObject& row = Element(slot, "TaskRow", {0, 0}, {1000, 150});
    for (int order = 0; order < kTaskPositions; ++order) AddPosition(row, order);
    AddPanel(row);
    AddShine(row);
    return row;
  });
}

void BuildTaskBar(GameObject& slot) {
  RegisterTaskBarElement(slot.runtime());
  slot.runtime().Build([&slot](engine::Runtime&, engine::Transform*) -> GameObject& {
    GameObject& root = Element(slot, "TaskBar", {0, -210}, {100, 100});
    root.AddComponent<DestroyGameobjectOnMissingFeature>().requiredFeature = kTaskBarFeature;
    auto& bar = root.AddComponent<TaskBar>();
    GameObject& pivot = Element(root, "TaskBarPivot", {0, 0}, {100, 100});
    GameObject& strip = Element(pivot, "DecoBar", {0, -45}, {100, 10});
    Picture(strip, ui::RoundedRectSprite(32, 10, 4, kInk), Color::Hex("#ffffffaa")).SetType(ui::ImageType::Sliced);
    GameObject& frame = Element(root, "TaskFrame", {0, 25}, {124, 124});
    Picture(frame, ui::RingSprite(128, 10, kGold));
    auto& animator = frame.AddComponent<engine::Animator>();
    AddFrameAnimation(animator);
    bar.taskElement = kTaskBarElementTemplate;
    bar.taskFrame = &animator;
    bar.taskCompleteSprite = CheckBadgeSprite();
    bar.taskBarPivot = pivot.GetComponent<ui::RectTransform>();
    bar.decoBar = strip.GetComponent<ui::RectTransform>();
    AddSlotRows(root);
    return root;
  });
}

}  // namespace game::content
