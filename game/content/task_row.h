// Builds the gameplay screen's task row into the slot the screen leaves for it: five task
// positions (icon, swelling disc, count, check mark and sparkle), the panel above them naming the
// current task with its icon, and the shine over the row for the decorative tasks. Also the
// comparison task bar in both its forms (the sliding strip and the prepared rows of two and three
// slots), which only exist while the "task_bar" feature is on. Layout and procedural art only; the
// behaviour is the task components'.
#pragma once

namespace engine {
class GameObject;
}

namespace game::content {

inline constexpr int kTaskPositions = 5;
inline constexpr const char* kTaskBarFeature = "task_bar";
inline constexpr const char* kTaskBarElementTemplate = "TaskBarElement";

// The row under `slot` (its centre is the row's centre).
void BuildTaskRow(engine::GameObject& slot);
// The comparison bar and rows under `slot`, below the row.
void BuildTaskBar(engine::GameObject& slot);

}  // namespace game::content
