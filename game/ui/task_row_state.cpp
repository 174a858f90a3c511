/*
 * Takes a snapshot of the task row from its live components, not from the stage's data. Each
 * visible position gives one entry, gathered from the pieces below it, and the label's text is
 * added at the end. It shows the moment of the call, so the text is empty while the label waits to
 * be written.
 */
#include "game/ui/task_row_state.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/ui/task_icons.h"
#include "game/ui/task_labels.h"

namespace game {

namespace {

// "x3" -> 3.
std::optional<int> ShownCount(const engine::ui::Text* label) {
  // The leading x is what TaskNumberController::UpdateText writes; the two have to change
  // together.
  if (label == nullptr || !label->GetText().starts_with('x')) return std::nullopt;
  const std::string& text = label->GetText();
  int count = 0;
  // Parsing starts after the x, so "x12" gives 12, while a bare "x" is an error and gives no
  // count.
  const auto result = std::from_chars(text.data() + 1, text.data() + text.size(), count);
  return result.ec == std::errc() ? std::optional<int>(count) : std::nullopt;
}

template <typename T>
T* InPosition(const engine::GameObject& position) {
  return position.GetComponentInChildren<T>(true);
}

}  // namespace

TaskRowState ReadTaskRow(const engine::Runtime& runtime) {
  TaskRowState state;
  std::vector<TaskWidget*> widgets = runtime.FindObjectsOfType<TaskWidget>();
  // Makes the entries follow the row from left to right, whatever order the search gave.
  std::sort(widgets.begin(), widgets.end(),
            [](const TaskWidget* a, const TaskWidget* b) { return a->taskOrder < b->taskOrder; });
  for (const TaskWidget* widget : widgets) {
    const engine::GameObject& position = widget->gameObject();
    if (engine::ui::CanvasGroup::EffectiveAlpha(position) <= 0) continue;
    TaskRowEntry entry;
    if (const auto* disc = InPosition<TaskIconBackgroundController>(position)) {
      entry.kind = disc->AssociatedIssue();
      entry.current = disc->IsShowing();
    }
    if (const auto* check = InPosition<TaskIconFinished>(position)) entry.done = check->IsChecked();
    // An inactive number still holds the text of its last use, so it must not be read.
    if (const auto* number = InPosition<TaskNumberController>(position); number && number->gameObject().ActiveSelf())
      entry.count = ShownCount(number->Label());
    state.tasks.push_back(entry);
  }
  if (const auto* label = runtime.FindObjectOfType<TaskDescriptionLabelController>())
    if (const auto* text = label->gameObject().GetComponent<engine::ui::Text>()) state.text = text->GetText();
  return state;
}

}  // namespace game
