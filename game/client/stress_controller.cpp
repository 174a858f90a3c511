/*
 * Integrates one stress level over time. The event handlers only set flags, store the stage's
 * multiplier or reset the level; Update then decides each frame whether the level rises, waits or
 * falls, and announces the result.
 */
#include "game/client/stress_controller.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/stage_config.h"
#include "game/config/stress_config.h"
#include "game/issues/extraction/dead_tooth.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/tools/tool.h"

namespace game {

void StressController::Awake() {
  _config = &gameObject().runtime().container().Resolve<StressConfig>();
  _subscriptions += StagesController::RequestStageSpawn.Subscribe(
      [this](int stageId, const StageConfig& config) { OnRequestStageSpawn(stageId, config); });
  _subscriptions += StagesController::StageFinished.Subscribe(
      [this](int stageId, bool success, bool skipped) { OnStageFinished(stageId, success, skipped); });
  _subscriptions += Tool::Working.Subscribe([this](bool working) { OnToolWorking(working); });
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](ToothIssueDefinition current, ToothIssueDefinition previous, int count) {
        OnCleaningStageChanged(current, previous, count);
      });
  _subscriptions += DeadTooth::RemovingStarted.Subscribe([this] { OnDeadToothRemovingStarted(); });
  _subscriptions += DeadTooth::Removed.Subscribe([this] { OnDeadToothRemoved(); });
}

void StressController::Update() {
  const float seconds = engine::Time::DeltaTime();
  // _canStress starts false, so the level cannot rise until a cleaning stage that allows stress
  // has been announced.
  if (!_canStress) {
    // No lower clamp here: the first frame with stress allowed again clamps it back to 0.
    _currentStressLevel -= seconds * _config->stressDecreaseSpeed;
    LevelChanged.Raise(engine::mathf::Clamp01(_currentStressLevel));
    return;
  }
  // Pulling a tooth hurts whenever the finger is down, touching or not; once it is out, the tool's
  // own working state counts again (the finger held at the pull's end must not go on stressing).
  _isStressing = _deadToothOverriden ? engine::Input::FingerHeld() : _toolWorking;
  if (_isStressing) {
    RaiseLevel(seconds);
  } else {
    Relax(seconds);
  }
  // Clamped after the step, so a long frame cannot carry the level past the limit, and the test
  // below meets the limit exactly.
  _currentStressLevel = engine::mathf::Clamp(_currentStressLevel, 0.0f, _config->stressLimit);
  LevelChanged.Raise(engine::mathf::Clamp01(_currentStressLevel));
  if (_currentStressLevel >= _config->stressLimit) {
    // Raised before the level is cleared, so a handler that reads CurrentStressLevel first still
    // sees the limit. The drop to 0 is not announced here; it shows in the next LevelChanged.
    LimitReached.Raise();
    _currentStressLevel = 0;
  }
}

void StressController::RaiseLevel(float seconds) {
  // Refilled on every stressing frame, so the wait counts from the last of them.
  _decreaseWaitTime = _config->stressDecreseWaitTime;
  // With a speed of 0.2 and a stage stress of 0.5, one second of work adds 0.1.
  _currentStressLevel += seconds * _config->stressIncreaseSpeed * _currentStressMultipler;
}

void StressController::Relax(float seconds) {
  if (_decreaseWaitTime > 0) {
    // The frame that uses up the wait lowers nothing, and its leftover time is dropped: with 0.05
    // left and a frame of 0.1, the fall begins on the next frame.
    _decreaseWaitTime -= seconds;
    return;
  }
  _currentStressLevel -= seconds * _config->stressDecreaseSpeed;
}

void StressController::OnRequestStageSpawn(int /*stageId*/, const StageConfig& config) {
  _currentStressMultipler = config.stress;
  ResetLevel();
}

void StressController::OnStageFinished(int /*stageId*/, bool /*success*/, bool /*skipped*/) { ResetLevel(); }

void StressController::OnToolWorking(bool working) { _toolWorking = working; }

void StressController::OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition /*previous*/,
                                              int /*count*/) {
  _canStress = _config->CanStressDuring(current);
}

void StressController::ResetLevel() {
  _currentStressLevel = 0;
  // Announced at once rather than at the next Update, so listeners drop to 0 together with the
  // level.
  LevelChanged.Raise(0);
}

}  // namespace game
