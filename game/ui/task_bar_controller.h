// The comparison bar's second form, shown with it while "task_bar" is on: two prepared rows of two
// and three slots, one of which is shown for a stage of that many tasks (counted from the stage's
// configuration), with a frame that moves along the slots as tasks complete. A stage of any other
// count leaves the rows as they were and only advances the counter.
#pragma once

#include <memory>

#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"
#include "game/config/stage_config.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class TaskBarController : public engine::Component {
 public:
  static constexpr float kCompleteDelay = 0.3f;

  // ---- Authored: in each row, children from index 1 on are slots with an Image; child 0 is not
  engine::GameObject* twoTasks = nullptr;
  engine::GameObject* threeTasks = nullptr;
  engine::Animator* taskFrame = nullptr;  // triggers "Show" and "Hide"
  std::shared_ptr<const engine::Sprite> taskNotCompleteSprite;
  std::shared_ptr<const engine::Sprite> taskCompleteSprite;

  // ---- State
  int currentTask = 1;
  StageConfig stage;

  // ---- Lifecycle and handlers
  void Awake() override;
  void OnStageRequested(const StageConfig& config);
  void Init(int taskCount);
  void OnCleaningStageChanged(ToothIssueDefinition previous);
  void OnStageFinished() { currentTask = 1; }

  // The slot's picture, for tests and the automation driver; nullptr past the row's end.
  const engine::Sprite* SlotSprite(const engine::GameObject& row, int index) const;
  // Where the frame stands: the slot (or this object) it is kept under.
  const engine::GameObject* FrameHolder() const;

 private:
  engine::Routine DelayedComplete();
  void TaskComplete();
  void PutFrameAt(engine::GameObject& holder);
  void ShowSlot(engine::GameObject& row, int index, std::shared_ptr<const engine::Sprite> sprite);
  void Trigger(const char* name);
};

}  // namespace game
