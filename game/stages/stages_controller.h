// The game's outer loop: which stage the player is on, and the announcements of a stage's life
// (requested, started, finished) with its start-up value. It knows nothing of teeth, tools or
// windows beyond the few channels it listens to; the stage index is stored at each success.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/config/stage_config.h"

namespace game {

class StagesController : public engine::Component {
 public:
  // ---- Channels
  static inline engine::Channel<int, const StageConfig&> RequestStageSpawn{"StagesController.RequestStageSpawn"};
  static inline engine::Channel<int, const StageConfig&> StageStarted{"StagesController.StageStarted"};
  // 0 at a request, the share of the work done as issues are fixed, 1 at a success
  // (StageProgressReporter); the stage progress widgets listen to it.
  static inline engine::Channel<float> StageProgressChanged{"StagesController.StageProgressChanged"};
  // stage index, success, skipped
  static inline engine::Channel<int, bool, bool> StageFinished{"StagesController.StageFinished"};
  // 1 while a requested stage waits, falls to 0 in a second after the start, rises after a win.
  static inline engine::Channel<float> StageStartupAnimation{"StagesController.StageStartupAnimation"};

  // ---- Settings keys
  static constexpr const char* kStageKey = "Stage";
  static constexpr const char* kFtueKey = "FTUE";
  static constexpr const char* kDebugStageKey = "Debug_Stage";

  // ---- Lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- Handlers of the buttons, the teeth and the stress
  void OnGameStartRequeted();
  void OnNextStageRequested();
  void OnRestartRequested();
  void OnSkipRequested();
  void OnAllTeethFixed();
  void OnStressLimitReached();

  // ---- State, for readers that poll (the automation driver)
  int CurrentStageId() const { return _currentStageId; }
  // The configuration played for an index: past the end of the list the last stage repeats.
  const StageConfig& StageFor(int stageId) const;
  float StartupAnimation() const { return _startupAnimation; }

 private:
  // "Stage", with a negative value put back to the first stage's index.
  static int ReadStoredStageId();
  void FinishStageSuccess(bool didSkip);
  void FinishStageFailure();

  const StageList* _stages = nullptr;
  int _currentStageId = 0;
  bool _stageResolved = false;
  bool _stageStarted = false;
  bool _playingAnimation = false;
  float _startupAnimation = 1;
};

}  // namespace game
