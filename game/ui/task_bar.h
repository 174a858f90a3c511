// The comparison task bar testers can switch on ("task_bar"): a strip of task elements counted
// from the stage's configuration, a frame over the task being worked on, and a slide that brings
// the next task under the frame as each one completes. It counts from the configuration alone, so
// it can disagree with the kinds the teeth really carry; the task row (task_icons.h) is the one
// players see. Slides and expansions reach the elements only through handles, so a stage that
// ends mid-slide leaves them touching nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

struct StageConfig;

// The bar's task count: the distinct kinds of the fixed placements, plus one per random kind with
// a minimum above 0 on either jaw.
int TaskCount(const StageConfig& stage);

// How far along a slide of `duration` seconds is with `t` seconds left, 0..1: it starts at 0.
float SlideFactor(float t, float duration);

// Where element `index` stands: when the bar is laid out, and after an expansion around `current`.
float ElementStartX(int index, float spacing);
float ElementExpandedX(int index, int current, float spacing);
// Where the bar slides to from `x0` when task `current` (before it advances) completes.
float SlideEndX(float x0, int current, int count, float spacing);

// One created element: valid while the stage that made it lasts.
struct TaskElementHandle {
  std::uint32_t generation = 0;
  int index = 0;
};

class TaskBar : public engine::Component {
 public:
  static constexpr float kElementSize = 100;
  static constexpr float kElementY = 25;
  static constexpr float kSlideSeconds = 0.7f;
  static constexpr float kExpandSeconds = 0.5f;
  static constexpr float kExpandDelay = 0.3f;

  // ---- Authored
  std::string taskElement;                // template of one element; its Image is the task's icon
  engine::Animator* taskFrame = nullptr;  // triggers "Show" and "Hide"
  std::shared_ptr<const engine::Sprite> taskCompleteSprite;
  float elementSpacing = 20;
  engine::ui::RectTransform* taskBarPivot = nullptr;  // the elements' parent
  engine::ui::RectTransform* decoBar = nullptr;

  // ---- State
  int currentTask = 0;
  int amountOfTasks = 0;
  // The element of a handle, or nullptr once its stage has torn the bar down.
  engine::GameObject* ElementAt(TaskElementHandle handle) const;
  engine::ui::Image* IconAt(TaskElementHandle handle) const;
  TaskElementHandle Handle(int index) const { return {_generation, index}; }
  int ElementCount() const { return static_cast<int>(_taskElements.size()); }

  // ---- Lifecycle
  void Awake() override;

  // ---- Handlers
  void OnStageRequested(const StageConfig& stage) { amountOfTasks = TaskCount(stage); }
  void InitElements();
  void OnCleaningStageChanged(ToothIssueDefinition previous);
  void OnStageFinished();

 private:
  void CompleteTask();
  engine::Routine AnimateBar(float startPos, float endPos, float duration);
  engine::Routine ExpanTaskBar(float duration);
  void Trigger(const char* name);

  std::vector<engine::GameObject*> _taskElements;  // this stage's; reached through handles only
  std::uint32_t _generation = 0;                   // grows at every teardown
};

}  // namespace game
