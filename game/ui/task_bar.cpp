/*
 * Lays out one element per task and slides the row along as tasks complete. A stage start builds
 * the elements; each cleaning change that leaves an issue behind marks the current element and
 * starts AnimateBar, which hands over to ExpanTaskBar for the final spacing. Clearing the bar
 * raises _generation. Handles and coroutines carry the generation they began with, so those left
 * from an earlier stage find nothing to move.
 */
#include "game/ui/task_bar.h"

#include <algorithm>
#include <set>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/config/stage_config.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"

namespace game {

using Issue = ToothIssueDefinition;

// Counts kinds of work, not teeth. The set drops repeats, so three entries with one issue count
// once, and each top and bottom pair adds one when either minimum is above zero. Two different
// listed issues plus plague on both sides give 3.
int TaskCount(const StageConfig& stage) {
  std::set<Issue> fixed;
  for (const ToothIssue& entry : stage.teethIssues) fixed.insert(entry.issue);
  int count = static_cast<int>(fixed.size());
  count += stage.topPlagueMin > 0 || stage.botPlagueMin > 0;
  count += stage.topCariesMin > 0 || stage.botCariesMin > 0;
  count += stage.topDecayedMin > 0 || stage.botDecayedMin > 0;
  count += stage.topGoldenGrillsMin > 0 || stage.botGoldenGrillsMin > 0;
  return count;
}

// Counting from the full duration: the first frame moves a frame's worth, not almost half the way.
float SlideFactor(float t, float duration) { return engine::mathf::Clamp01((duration - t) / duration); }

// The first element stands apart from the rest. With spacing 10, element 0 is at 0, element 1 at
// 30 plus one size, and element 2 at 40 plus two sizes: a gap of 30, then one of 10.
float ElementStartX(int index, float spacing) {
  return index == 0 ? 0 : 2 * spacing + (spacing + TaskBar::kElementSize) * static_cast<float>(index);
}

// Opens a wide gap on both sides of the current element. With spacing 10 and current 1, element 0
// is at 0, element 1 at 30 plus one size and element 2 at 60 plus two sizes.
float ElementExpandedX(int index, int current, float spacing) {
  const float extra = index == current ? 2 * spacing : index == current + 1 ? 4 * spacing : 0;
  return (spacing + TaskBar::kElementSize) * static_cast<float>(index) + extra;
}

// The bar moves toward lower x by one element and three spacings while at least two elements
// follow the current one, otherwise by one element and one spacing. With 4 tasks, tasks 0 and 1
// take the long step, 2 and 3 the short one.
float SlideEndX(float x0, int current, int count, float spacing) {
  return current + 2 < count ? x0 - TaskBar::kElementSize - 3 * spacing : x0 - TaskBar::kElementSize - spacing;
}

// A handle works only while its generation is the live one and its index is in range. Otherwise
// the result is null, which callers must check for.
engine::GameObject* TaskBar::ElementAt(TaskElementHandle handle) const {
  if (handle.generation != _generation || handle.index < 0 || handle.index >= ElementCount()) return nullptr;
  return _taskElements[static_cast<std::size_t>(handle.index)];
}

engine::ui::Image* TaskBar::IconAt(TaskElementHandle handle) const {
  engine::GameObject* element = ElementAt(handle);
  return element != nullptr ? element->GetComponent<engine::ui::Image>() : nullptr;
}

void TaskBar::Awake() {
  _subscriptions +=
      StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig& stage) { OnStageRequested(stage); });
  _subscriptions += StagesController::StageStarted.Subscribe([this](int, const StageConfig&) { InitElements(); });
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](Issue, Issue previous, int) { OnCleaningStageChanged(previous); });
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool, bool) { OnStageFinished(); });
  if (taskBarPivot != nullptr) taskBarPivot->gameObject().SetActive(false);
}

void TaskBar::InitElements() {
  if (taskBarPivot == nullptr) return;
  OnStageFinished();  // a stage started without finishing the last one starts from a clean bar
  taskBarPivot->gameObject().SetActive(true);
  currentTask = 0;
  const float s = elementSpacing;
  const float width = (s + kElementSize) * static_cast<float>(amountOfTasks);
  taskBarPivot->SetSizeDelta({width, kElementSize});
  if (decoBar != nullptr) decoBar->SetSizeDelta({width, 10});
  for (int i = 0; i < amountOfTasks; ++i) {
    engine::GameObject& element = gameObject().runtime().Instantiate(taskElement, &taskBarPivot->transform());
    if (auto* rect = element.GetComponent<engine::ui::RectTransform>())
      rect->SetAnchoredPosition({ElementStartX(i, s), kElementY});
    _taskElements.push_back(&element);
  }
  taskBarPivot->SetAnchoredPosition({width * 0.5f - kElementSize * 0.5f, 0});
  Trigger("Show");
}

void TaskBar::OnCleaningStageChanged(Issue previous) {
  Trigger("Hide");
  // None means no task was left behind, so nothing is marked or slid. In the other case AnimateBar
  // answers the Hide above with a Show once the bar has stopped.
  if (previous != Issue::None) CompleteTask();
}

void TaskBar::CompleteTask() {
  if (taskBarPivot == nullptr) return;
  const float x0 = taskBarPivot->AnchoredPosition().x;
  // Past the last element (the teeth carry more kinds than were counted) no icon changes.
  if (engine::ui::Image* icon = IconAt(Handle(currentTask))) icon->SetSprite(taskCompleteSprite);
  // Worked out before currentTask moves on, because SlideEndX needs the task just completed.
  // ExpanTaskBar later reads the advanced value, so the spread forms around the next task.
  const float endX = SlideEndX(x0, currentTask, amountOfTasks, elementSpacing);
  currentTask += 1;
  StartCoroutine(AnimateBar(x0, endX, kSlideSeconds));
}

engine::Routine TaskBar::AnimateBar(float startPos, float endPos, float duration) {
  const std::uint32_t generation = _generation;
  // The time is taken off after each frame wait, so the last pass can overshoot below zero;
  // SlideFactor clamps that to 1 and the bar still ends at endPos.
  for (float t = duration; t > 0;) {
    co_await engine::NextFrame{};
    if (generation != _generation) co_return;  // the stage ended: its bar is gone
    t -= engine::Time::DeltaTime();
    const float x = startPos + (endPos - startPos) * SlideFactor(t, duration);
    taskBarPivot->SetAnchoredPosition({x, 0});
  }
  Trigger("Show");
  StartCoroutine(ExpanTaskBar(kExpandSeconds));
}

engine::Routine TaskBar::ExpanTaskBar(float duration) {
  const std::uint32_t generation = _generation;
  co_await engine::Seconds{kExpandDelay};
  for (float t = duration; t > 0;) {
    co_await engine::NextFrame{};
    t -= engine::Time::DeltaTime();
    const float f = SlideFactor(t, duration);
    for (int a = 0; a < amountOfTasks; ++a) {
      // There is no early exit when the stage ends: a stale generation makes each lookup null, and
      // the loop runs out without moving the new bar's elements.
      engine::GameObject* element = ElementAt({generation, a});
      if (element == nullptr) continue;
      auto* rect = element->GetComponent<engine::ui::RectTransform>();
      const float x = rect->AnchoredPosition().x;
      // The x is read back each frame, so f applies to the gap that is left, not to the whole way.
      // From 0 toward 100, f of 0.5 and then 1 gives 50 and then 100; the last pass has f at 1 and
      // closes the gap.
      rect->SetAnchoredPosition({x + (ElementExpandedX(a, currentTask, elementSpacing) - x) * f, kElementY});
    }
  }
}

void TaskBar::OnStageFinished() {
  for (engine::GameObject* element : _taskElements) gameObject().runtime().Destroy(*element);
  _taskElements.clear();
  // Raised even when the list was empty, so a slide still waiting for its next frame stops there
  // and older handles no longer resolve.
  ++_generation;
  if (taskBarPivot != nullptr) taskBarPivot->gameObject().SetActive(false);
}

void TaskBar::Trigger(const char* name) {
  if (taskFrame != nullptr) taskFrame->SetTrigger(name);
}

}  // namespace game
