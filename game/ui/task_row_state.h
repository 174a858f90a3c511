// What the task row shows right now, read from its components as a player would read the screen:
// for the automation driver's "tasks" query and for tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/base/tooth_issue_definition.h"

namespace engine {
class Runtime;
}

namespace game {

struct TaskRowEntry {
  ToothIssueDefinition kind = ToothIssueDefinition::None;
  std::optional<int> count;  // the "x3" shown beside it, while shown
  bool done = false;         // its check mark is up
  bool current = false;      // its disc is swollen: the task being worked on
};

struct TaskRowState {
  std::vector<TaskRowEntry> tasks;  // the shown positions, left to right
  std::string text;                 // the line naming the current task
};

// The row of the scene (the first one found); empty when there is none.
TaskRowState ReadTaskRow(const engine::Runtime& runtime);

}  // namespace game
