/*
 * Keeps a frame and the slot pictures of two prepared rows in step with the tasks of a stage. A
 * stage request stores the configuration and lays out the row for its task count. Each later
 * change that ends a task hides the frame; after kCompleteDelay the finished slot is marked and
 * the frame is moved and shown again. Both steps count from the same stored configuration, so they
 * pick the same row. currentTask starts at 1 to match the slots, which begin at child 1.
 */
#include "game/ui/task_bar_controller.h"

#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/ui/task_bar.h"

namespace game {

using Issue = ToothIssueDefinition;

namespace {

// A negative index is turned away before the cast, which would make it a huge std::size_t. Callers
// take nullptr as "no such slot" and skip their step.
engine::GameObject* Child(const engine::GameObject& row, int index) {
  engine::Transform* child = index >= 0 ? row.transform().GetChild(static_cast<std::size_t>(index)) : nullptr;
  return child != nullptr ? &child->gameObject() : nullptr;
}

}  // namespace

void TaskBarController::Awake() {
  _subscriptions += StagesController::RequestStageSpawn.Subscribe(
      [this](int, const StageConfig& config) { OnStageRequested(config); });
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](Issue, Issue previous, int) { OnCleaningStageChanged(previous); });
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool, bool) { OnStageFinished(); });
}

void TaskBarController::OnStageRequested(const StageConfig& config) {
  // A copy is kept because TaskComplete counts the tasks again long after this call.
  stage = config;
  Init(TaskCount(stage));
}

// With 1 task neither row is shown and the frame goes under this object; with 2 or 3 the matching
// row replaces the other. At 0 or 4 the rows stay as they were, yet the frame is still triggered.
void TaskBarController::Init(int taskCount) {
  engine::GameObject* shown = taskCount == 2 ? twoTasks : taskCount == 3 ? threeTasks : nullptr;
  if (taskCount >= 1 && taskCount <= 3) {
    if (twoTasks != nullptr) twoTasks->SetActive(shown == twoTasks);
    if (threeTasks != nullptr) threeTasks->SetActive(shown == threeTasks);
  }
  if (taskCount == 1) PutFrameAt(gameObject());
  if (shown != nullptr) {
    if (engine::GameObject* first = Child(*shown, 1)) PutFrameAt(*first);
    // Every slot is reset, since a row used by an earlier stage still carries its complete
    // pictures.
    for (int i = 1; i < static_cast<int>(shown->transform().ChildCount()); ++i)
      ShowSlot(*shown, i, taskNotCompleteSprite);
  }
  Trigger("Show");
}

void TaskBarController::OnCleaningStageChanged(Issue previous) {
  // A change from None opens the stage's first task, so nothing has been completed yet.
  if (previous == Issue::None) return;
  Trigger("Hide");
  StartCoroutine(DelayedComplete());
}

engine::Routine TaskBarController::DelayedComplete() {
  co_await engine::Seconds{kCompleteDelay};
  TaskComplete();
}

// With three tasks and currentTask at 1, slot 1 is marked and the frame goes to slot 2. Past the
// last task it returns before both the increment and "Show".
void TaskBarController::TaskComplete() {
  const int count = TaskCount(stage);
  if (count == 2 && twoTasks != nullptr) {
    if (currentTask > 2) return;
    // Slot 1 at every completion, as the row was drawn: the frame rests on slot 2.
    ShowSlot(*twoTasks, 1, taskCompleteSprite);
    if (engine::GameObject* next = Child(*twoTasks, 2)) PutFrameAt(*next);
  } else if (count == 3 && threeTasks != nullptr) {
    if (currentTask > 3) return;
    ShowSlot(*threeTasks, currentTask, taskCompleteSprite);
    if (engine::GameObject* next = Child(*threeTasks, currentTask + 1)) PutFrameAt(*next);
  }
  currentTask += 1;
  Trigger("Show");
}

const engine::Sprite* TaskBarController::SlotSprite(const engine::GameObject& row, int index) const {
  const engine::GameObject* slot = Child(row, index);
  const auto* image = slot != nullptr ? slot->GetComponent<engine::ui::Image>() : nullptr;
  return image != nullptr ? image->GetSprite().get() : nullptr;
}

const engine::GameObject* TaskBarController::FrameHolder() const {
  const engine::Transform* parent = taskFrame != nullptr ? taskFrame->transform().Parent() : nullptr;
  return parent != nullptr ? &parent->gameObject() : nullptr;
}

void TaskBarController::PutFrameAt(engine::GameObject& holder) {
  if (taskFrame == nullptr) return;
  taskFrame->transform().SetParent(&holder.transform(), false);
  // Zeroed after the reparenting, so that the frame sits on its new holder without an offset kept
  // from the old one.
  if (auto* rect = taskFrame->gameObject().GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0, 0});
}

void TaskBarController::ShowSlot(engine::GameObject& row, int index, std::shared_ptr<const engine::Sprite> sprite) {
  if (engine::GameObject* slot = Child(row, index))
    if (auto* image = slot->GetComponent<engine::ui::Image>()) image->SetSprite(std::move(sprite));
}

void TaskBarController::Trigger(const char* name) {
  if (taskFrame != nullptr) taskFrame->SetTrigger(name);
}

}  // namespace game
