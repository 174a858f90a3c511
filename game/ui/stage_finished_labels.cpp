/*
 * Writes the finished stage's number and its result from the stage and engraving channels. The
 * result label keeps the latest accuracy, with -1 as the mark for none. A stage start restores the
 * mark, an accuracy report replaces it and rewrites the text at once, and the finish writes the
 * plain success or failure text only if the mark is still there.
 */
#include "game/ui/stage_finished_labels.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/issues/engraving/engrave_controller.h"
#include "game/stages/stages_controller.h"

namespace game {

namespace {
// The stage labels count from 1.
std::string LevelText(int stageId) { return "Level " + std::to_string(stageId + 1); }
}  // namespace

void StageFinishedWindowStageLabel::Awake() {
  _label = gameObject().GetComponent<engine::ui::Text>();
  if (_label == nullptr) return;
  _subscriptions +=
      StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig&) { _label->SetEnabled(false); });
  _subscriptions += StagesController::StageFinished.Subscribe([this](int stageId, bool, bool) {
    _label->SetEnabled(true);
    _label->SetText(LevelText(stageId));
  });
}

std::string StageResultLabel::AccuracyText(float accuracy) {
  const float percent = accuracy * 100;
  // An accuracy of 0.876 gives 87.6 and so 87. The clamp matters because converting a float
  // outside the range of int is undefined behaviour; NaN and infinity skip the conversion and give
  // 0.
  const int whole = std::isfinite(percent) ? static_cast<int>(std::clamp(percent, -1e6f, 1e6f)) : 0;
  return "Accuracy: " + std::to_string(whole) + "%";
}

void StageResultLabel::Awake() {
  _label = gameObject().GetComponent<engine::ui::Text>();
  if (_label == nullptr) return;
  _subscriptions +=
      StagesController::StageStarted.Subscribe([this](int, const StageConfig&) { _currentAccuracy = -1; });
  _subscriptions += EngraveController::TotalAccuracyChanged.Subscribe([this](float accuracy) {
    _currentAccuracy = accuracy;
    _label->SetText(AccuracyText(accuracy));
  });
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool success, bool) {
    if (_currentAccuracy == -1) _label->SetText(success ? kSuccessText : kFailureText);
  });
}

}  // namespace game
