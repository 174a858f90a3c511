// Drives the stage progress bar: 0 when a stage is requested, then the share of the stage's issues
// fixed so far (one for each issue on each tooth) as they are fixed, and 1 at a successful finish.
// A failed stage keeps the share it reached.
#pragma once

#include "engine/scene/component.h"

namespace game {

class StageProgressReporter : public engine::Component {
 public:
  void Awake() override;

  int IssuesToFix() const { return _issuesToFix; }
  int IssuesFixed() const { return _issuesFixed; }

 private:
  void CountIssues();
  void Report(float progress);

  int _issuesToFix = 0;
  int _issuesFixed = 0;
};

}  // namespace game
