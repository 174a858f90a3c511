/*
 * Keeps the last stage event heard and turns it into the next request. The constructor subscribes
 * to three StagesController channels that set the phase and stage index, SeedFrom fills these from
 * the scene when nothing was heard, and Advance reads the phase to choose which button channel to
 * raise.
 */
#include "game/automation/stage_flow_watch.h"

#include "engine/scene/runtime.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/ui/continue_button.h"
#include "game/ui/start_game_button.h"

namespace game {

const char* PhaseName(StagePhase phase) {
  switch (phase) {
    case StagePhase::Requested:
      return "requested";
    case StagePhase::Started:
      return "started";
    case StagePhase::Finished:
      return "finished";
    case StagePhase::Unknown:
      break;
  }
  return "unknown";
}

void RequestStageStart() { StartGameButton::RequestGameStart.Raise(); }

void RequestNextStage() { ContinueButton::RequestNextStage.Raise(); }

// The handlers capture `this`, so the watch must stay at one address while they are subscribed.
StageFlowWatch::StageFlowWatch() {
  _subscriptions += StagesController::RequestStageSpawn.Subscribe([this](int stageId, const StageConfig&) {
    _phase = StagePhase::Requested;
    _stageIndex = stageId;
  });
  _subscriptions += StagesController::StageStarted.Subscribe([this](int stageId, const StageConfig&) {
    _phase = StagePhase::Started;
    _stageIndex = stageId;
  });
  _subscriptions += StagesController::StageFinished.Subscribe([this](int stageId, bool success, bool skipped) {
    _phase = StagePhase::Finished;
    _stageIndex = stageId;
    _lastSuccess = success;
    _lastSkipped = skipped;
  });
}

void StageFlowWatch::SeedFrom(const engine::Runtime& runtime) {
  // Anything already heard outranks a guess from the scene.
  if (_phase != StagePhase::Unknown) return;
  const auto* teeth = runtime.FindObjectOfType<TeethController>();
  const auto* stages = runtime.FindObjectOfType<StagesController>();
  if (teeth == nullptr || stages == nullptr || teeth->CurrentCleaningStage() == ToothIssueDefinition::None) return;
  _phase = StagePhase::Started;
  _stageIndex = stages->CurrentStageId();
}

// Leaves the phase alone: it moves when the stage channels answer, so a second call before that
// raises the same request again.
bool StageFlowWatch::Advance() {
  switch (_phase) {
    case StagePhase::Requested:
      RequestStageStart();
      return true;
    case StagePhase::Finished:
    case StagePhase::Unknown:
      // Requesting again is harmless while a stage waits: it is rebuilt as it was.
      RequestNextStage();
      return true;
    case StagePhase::Started:
      break;
  }
  return false;
}

}  // namespace game
