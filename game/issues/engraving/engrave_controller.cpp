/*
 * Collects one score per Engraving::Fixed and turns them into a mean when the cleaning stage moves
 * on from Engravings. A stage request clears both the scores and the published mean.
 */
#include "game/issues/engraving/engrave_controller.h"

#include <numeric>

#include "game/issues/engraving/engraving.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"

namespace game {

void EngraveController::Awake() {
  // Room for a whole stage of engraved teeth, so Accept takes no memory in play.
  _allTeethValues.reserve(28);
  _subscriptions += Engraving::Fixed.Subscribe([this](float accuracy) { OnEngravingFixed(accuracy); });
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](ToothIssueDefinition current, ToothIssueDefinition previous, int issues) {
        OnCleaningStageChanged(current, previous, issues);
      });
  _subscriptions +=
      StagesController::RequestStageSpawn.Subscribe([this](auto, const auto&) { OnStageSpawnRequested(); });
}

void EngraveController::OnCleaningStageChanged(ToothIssueDefinition /*current*/, ToothIssueDefinition previous,
                                               int /*issues*/) {
  // The empty test also guards the division below. Scores of 0.5 and 1 publish 0.75.
  if (previous != ToothIssueDefinition::Engravings || _allTeethValues.empty()) return;
  const float mean = std::accumulate(_allTeethValues.begin(), _allTeethValues.end(), 0.0f) /
                     static_cast<float>(_allTeethValues.size());
  _allTeethValues.clear();
  // Stored before the raise, so a listener asking for StageAccuracy() gets the new mean.
  _stageAccuracy = mean;
  TotalAccuracyChanged.Raise(mean);
}

void EngraveController::OnStageSpawnRequested() {
  _allTeethValues.clear();
  _stageAccuracy.reset();
}

}  // namespace game
