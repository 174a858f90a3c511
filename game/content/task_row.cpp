/*
 * Assembles the object trees of the gameplay task row and of the comparison bar out of small
 * helpers that create a centred element and attach a picture or a label. BuildTaskRow makes the
 * stacked task positions, the description panel and the shine, while BuildTaskBar makes the
 * sliding strip and the prepared slot rows under one root. The helpers only set sizes, sprites,
 * clips and indices, and the attached components receive what they need through public fields.
 * Component pointers stored in those fields refer to objects of the same tree, so both sides have
 * to be kept or removed together.
 */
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
#include "game/content/task_row_art.h"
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
namespace ui = engine::ui;

namespace {

const Color kInk = Color::Hex("#4a3b6b");
const Color kPanel = Color::Hex("#fffafcee");
const Color kDisc = Color::Hex("#ffe3eacc");
const Color kGold = Color::Hex("#ffc93c");
const Color kStar = Color::Hex("#fff3a8");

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

// Best fit receives 60% of the nominal size as its limit, so the panel's 56 comes with 33.6 and
// the count's 38 with 22.8.
ui::Text& Label(GameObject& object, float fontSize, const Color& color) {
  auto& text = object.AddComponent<ui::Text>();
  text.SetFontSize(fontSize);
  text.SetColor(color);
  text.SetAlignment(ui::TextAnchor::MiddleCenter);
  text.SetBestFit(true, fontSize * 0.6f);
  text.SetRaycastTarget(false);
  return text;
}

// Used for the icons in the row and for the panel's icon, so an issue kind looks the same in both.
// A new issue kind needs a line here as well as a case in TaskIconSprite.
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

// Builds one position with its parts. The same index goes to the widget, disc, icon, check and
// number components, and they must agree or one position would mix the state of different tasks.
// Every position is created at the row's centre with alpha 0; spreading them out and showing them
// is not done here.
void AddPosition(GameObject& row, int order) {
  GameObject& position = Element(row, "Task" + std::to_string(order), {0, 0}, {150, 150});
  position.AddComponent<ui::CanvasGroup>().SetAlpha(0);
  position.AddComponent<TaskWidget>().taskOrder = order;

  GameObject& disc = Element(position, "Background", {0, 0}, {84, 84});
  Picture(disc, ui::CircleSprite(128, Color::White()), kDisc);
  disc.AddComponent<TaskIconBackgroundController>().taskOrder = order;

  GameObject& icon = Element(position, "Icon", {0, 0}, {116, 116});
  // There is no picture yet, so the image starts disabled instead of drawing without a sprite.
  Picture(icon, nullptr).SetEnabled(false);
  auto& iconController = icon.AddComponent<TaskIconController>();
  iconController.levelTaskOrder = order;
  SetIconSprites(iconController);

  GameObject& sparkle = Element(position, "Sparkle", {0, 0}, {10, 10});
  GameObject& check = Element(position, "Check", {44, -40}, {58, 58});
  Picture(check, CheckBadgeSprite());
  auto& finished = check.AddComponent<TaskIconFinished>();
  finished.taskOrder = order;
  // The burst sits on a sibling at the position's centre, not on the badge, which is offset to
  // (44, -40). The pointer does not own it.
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
  // About 11.6 days, so neither clip reaches its end in practice. The poses clamp their own time
  // instead and then hold their last scale for as long as the state lasts.
  constexpr float kForever = 1e6f;
  animator.AddClip({"Shown", kForever, true, true, [](const engine::AnimationPose& pose) {
                      const float t = std::min(pose.time / 0.35f, 1.0f);
                      // Overshooting ease: the scale is 0 at t = 0, peaks near 1.05 at t = 0.64
                      // (about 0.22 s in), and settles at exactly 1 at t = 1. Changing one factor
                      // alone breaks the start at 0, because 1 - 2.2 + 1.2 must cancel out.
                      const float back = 1 + 2.2f * std::pow(t - 1, 3.0f) + 1.2f * std::pow(t - 1, 2.0f);
                      pose.transform.SetLocalScale(pose.restScale * back);
                    }});
  animator.AddClip({"Hidden", kForever, true, true, [](const engine::AnimationPose& pose) {
                      // Half size after 0.1 s and gone after 0.2 s. Without the lower bound the
                      // scale would turn negative from then on and the panel would grow back
                      // mirrored.
                      pose.transform.SetLocalScale(pose.restScale * std::max(0.0f, 1 - pose.time / 0.2f));
                    }});
  animator.SetDefaultClip("Hidden");
  // The string has to match the name of the clip added above. With the flag off the animator rests
  // on the default clip.
  animator.BindBool(TaskAnimationController::kShowing, "Shown");
}

void AddPanel(GameObject& row) {
  GameObject& panel = Element(row, "TaskPanel", {0, -320}, {640, 116});
  auto& background = panel.AddComponent<ui::Image>();
  background.SetSprite(ui::RoundedRectSprite(160, 120, 56, kPanel, 5, Color::Hex("#ffd3e2")));
  background.SetType(ui::ImageType::Sliced);
  background.SetRaycastTarget(false);
  AddPanelAnimation(panel.AddComponent<engine::Animator>());
  panel.AddComponent<TaskAnimationController>();

  GameObject& icon = Element(panel, "CurrentIcon", {-250, 0}, {96, 96});
  Picture(icon, nullptr).SetEnabled(false);
  auto& current = icon.AddComponent<TaskIconController>();
  // Outside the row's range of 0 to 4, so this icon is not tied to one fixed position.
  current.levelTaskOrder = -1;
  SetIconSprites(current);

  GameObject& text = Element(panel, "TaskDescription", {50, 2}, {480, 90});
  Label(text, 56, kInk);
  text.AddComponent<TaskDescriptionLabelController>();
}

void AddShine(GameObject& row) {
  GameObject& shine = Element(row, "TaskShine", {0, 0}, {10, 10});
  // Takes the shared star look, then narrows the burst to a fan of its own by setting direction
  // and spread afterwards.
  auto& sparkle = Sparkle(shine, {160, 420});
  sparkle.direction = 90;
  sparkle.spread = 150;
  shine.AddComponent<TaskShineParticles>();
}

// ---------------------------------------------------------------------------------- the bar

void RegisterTaskBarElement(engine::Runtime& runtime) {
  // BuildTaskBar comes through here on every call, so a repeated build must not register the
  // template twice.
  if (runtime.HasTemplate(kTaskBarElementTemplate)) return;
  runtime.RegisterTemplate(kTaskBarElementTemplate, [](engine::Runtime& rt, engine::Transform* parent) -> GameObject& {
    GameObject& element = rt.CreateObject("TaskBarElement", parent);
    auto& rect = element.AddComponent<ui::RectTransform>();
    // Anchors and pivot share the lower left corner, so an anchored x of 100 puts the element's
    // left edge 100 units from its parent's left edge. A centred pivot would shift every element
    // by half its size.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({TaskBar::kElementSize, TaskBar::kElementSize});
    // The same ring serves the prepared rows as their "not complete" sprite. The sliding bar is
    // handed only the complete one, so this is its elements' starting look.
    Picture(element, ui::RingSprite(128, 14, kInk));
    return element;
  });
}

// Shared by the frame of the sliding bar and the frame of the prepared rows. No default clip or
// flag is bound, so the clips are told apart by the names "Show" and "Hide".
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
    // Centres the slots on the row: two slots land at -65 and 65, three at -130, 0 and 130.
    const float x = kSlotStep * (static_cast<float>(i) - static_cast<float>(slots - 1) * 0.5f);
    Picture(Element(row, "Slot" + std::to_string(i + 1), {x, 0}, {90, 90}), nullptr);
  }
  return row;
}

// Both prepared rows are built at the same place and share a single frame. The frame is a child of
// the holder, not of a row, so it does not depend on which row is in use.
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

void BuildTaskRow(GameObject& slot) {
  // The lambda holds `slot` by reference and parents the tree to it directly, which is why the
  // builder's own arguments go unused.
  slot.runtime().Build([&slot](engine::Runtime&, engine::Transform*) -> GameObject& {
    GameObject& row = Element(slot, "TaskRow", {0, 0}, {1000, 150});
    for (int order = 0; order < kTaskPositions; ++order) AddPosition(row, order);
    AddPanel(row);
    AddShine(row);
    return row;
  });
}

void BuildTaskBar(GameObject& slot) {
  // The bar refers to its elements by template name only, so the template is registered before the
  // bar is built.
  RegisterTaskBarElement(slot.runtime());
  slot.runtime().Build([&slot](engine::Runtime&, engine::Transform*) -> GameObject& {
    GameObject& root = Element(slot, "TaskBar", {0, -210}, {100, 100});
    // The feature check sits on the root, and the strip, the frame and the prepared rows all hang
    // below it, so they go together.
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
    // The pivot and the strip are passed as rect transforms, which lets the bar move and resize
    // them; the 100 unit widths here are just initial values.
    bar.taskBarPivot = pivot.GetComponent<ui::RectTransform>();
    bar.decoBar = strip.GetComponent<ui::RectTransform>();
    AddSlotRows(root);
    return root;
  });
}

}  // namespace game::content
