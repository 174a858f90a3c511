// Keeps the accuracy of the stage's engravings: every engraved tooth's score at Accept, and their
// mean, published once when the Engravings stage is left with at least one tooth scored. The
// scores are dropped at each stage request too, so a stage that ends inside engraving never
// passes its scores on to the next.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace game {

class EngraveController : public engine::Component {
 public:
  // channels
  // Once, when the Engravings stage is left with at least one tooth scored: the mean accuracy.
  static inline engine::Channel<float> TotalAccuracyChanged{"EngraveController.TotalAccuracyChanged"};

  // ---- Queries, for the stage's result and the automation driver
  // The accuracy published in the current stage; none before it is published.
  std::optional<float> StageAccuracy() const { return _stageAccuracy; }
  std::size_t ScoredTeeth() const { return _allTeethValues.size(); }

  // ---- Lifecycle
  void Awake() override;

 private:
  void OnEngravingFixed(float accuracy) { _allTeethValues.push_back(accuracy); }
  void OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous, int issues);
  void OnStageSpawnRequested();

  std::vector<float> _allTeethValues;
  std::optional<float> _stageAccuracy;
};

}  // namespace game
