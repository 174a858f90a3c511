// Follows the stage flow from its channels, so the development key, the autoplay bot and the
// automation queries know whether the current stage waits to be started, runs or has ended, and
// can move it on the way the start and continue buttons will. It decides nothing about a stage.
#pragma once

#include "engine/core/channel.h"

namespace engine {
class Runtime;
}

namespace game {

enum class StagePhase {
  Unknown,    // nothing heard yet (the watch began in the middle of a run)
  Requested,  // built and waiting for the start
  Started,    // the player may work
  Finished,   // ended in any way; the next request brings the next (or the same) stage
};
const char* PhaseName(StagePhase phase);

// ---- Shortcuts, on the channels the screens' buttons raise
// Starts the requested stage (StartGameButton.RequestGameStart).
void RequestStageStart();
// Requests the stage the flow is on: the next one after a success, the same one after a failure
// (ContinueButton.RequestNextStage).
void RequestNextStage();

class StageFlowWatch {
 public:
  StageFlowWatch();
  StageFlowWatch(const StageFlowWatch&) = delete;
  StageFlowWatch& operator=(const StageFlowWatch&) = delete;

  // ---- What was heard
  StagePhase Phase() const { return _phase; }
  // The index of the stage last requested, started or finished; -1 before any.
  int StageIndex() const { return _stageIndex; }
  // How the last finished stage ended (meaningful once Phase is Finished).
  bool LastSuccess() const { return _lastSuccess; }
  bool LastSkipped() const { return _lastSkipped; }

  // A watch that begins in the middle of a run takes a stage whose cleaning stages are under way
  // as started; otherwise it stays Unknown until the stage flow next speaks.
  void SeedFrom(const engine::Runtime& runtime);

  // ---- Moving on
  // Starts a waiting stage, or requests the next one after a finish (or when nothing was heard);
  // false, doing nothing, while a stage runs.
  bool Advance();

 private:
  engine::Subscriptions _subscriptions;
  StagePhase _phase = StagePhase::Unknown;
  int _stageIndex = -1;
  bool _lastSuccess = false;
  bool _lastSkipped = false;
};

}  // namespace game
