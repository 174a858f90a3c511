#include "game/stages/stage_progress_reporter.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"

namespace game {

void StageProgressReporter::Awake() {
  // The teeth are built inside the request, before or after this handler: the counts are the
  // teeth's business alone.
  _subscriptions += StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig&) { Report(0); });
  _subscriptions += TeethController::DefinedLevelIssues.Subscribe(
      [this](const std::vector<ToothIssueDefinition>&) { CountIssues(); });
  _subscriptions += Tooth::IssueFixed.Subscribe([this](Tooth&, ToothIssueDefinition) {
    if (_issuesToFix == 0) return;
    _issuesFixed = std::min(_issuesFixed + 1, _issuesToFix);
    Report(static_cast<float>(_issuesFixed) / static_cast<float>(_issuesToFix));
  });
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool success, bool) {
    if (!success) return;
    // The last fix may be counted after the finish it caused: it finds the work all done.
    _issuesFixed = _issuesToFix;
    Report(1);
  });
}

void StageProgressReporter::CountIssues() {
  _issuesToFix = 0;
  _issuesFixed = 0;
  if (const auto* teeth = gameObject().runtime().FindObjectOfType<TeethController>())
    for (const Tooth* tooth : teeth->ParticipatingTeeth())
      _issuesToFix += static_cast<int>(tooth->CurrentIssues().size());
}

void StageProgressReporter::Report(float progress) { StagesController::StageProgressChanged.Raise(progress); }

}  // namespace game
