/*
 * Runs the stage loop as a small state machine driven by button, teeth and stress channels. A
 * request announces the stage and clears both state flags, a start sets _stageStarted, and the
 * first finish sets _stageResolved, which shuts out further finishes until the next request.
 * Success moves the stored index on, while failure leaves it. Update turns the same two flags into
 * the start-up value, falling after a start and rising after a finish.
 */
#include "game/stages/stages_controller.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/client/stress_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/ui/continue_button.h"
#include "game/ui/restart_button.h"
#include "game/ui/skip_level_button.h"
#include "game/ui/start_game_button.h"

namespace game {

void StagesController::Awake() {
  engine::Time::SetTargetFrameRate(60);
  _stages = &gameObject().runtime().container().Resolve<StageList>();
  _currentStageId = ReadStoredStageId();

  _subscriptions += StartGameButton::RequestGameStart.Subscribe([this] { OnGameStartRequeted(); });
  _subscriptions += ContinueButton::RequestNextStage.Subscribe([this] { OnNextStageRequested(); });
  _subscriptions += RestartButton::RestartRequested.Subscribe([this] { OnRestartRequested(); });
  _subscriptions += SkipLevelButton::SkipLevelRequested.Subscribe([this] { OnSkipRequested(); });
  _subscriptions += TeethController::AllTeethFixed.Subscribe([this] { OnAllTeethFixed(); });
  _subscriptions += StressController::LimitReached.Subscribe([this] { OnStressLimitReached(); });
}

void StagesController::Start() {
  // The request must come before the start below: it clears _stageStarted, so the other order
  // would wipe out the start just made.
  OnNextStageRequested();
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  // A missing key reads as 1, so a fresh store counts as the first launch; the 0 written below
  // ends that.
  if (store.GetInt(kFtueKey, 1) == 1) {
    // The very first launch plays at once, without the start screen.
    OnGameStartRequeted();
    store.SetInt(kFtueKey, 0);
    store.Save();
  }
}

int StagesController::ReadStoredStageId() {
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  const int stored = store.GetInt(kStageKey, 0);
  if (stored >= 0) return stored;
  // A hand-edited negative index would be announced and counted up from below zero.
  engine::Log::Warning("StagesController::Awake:: stored stage " + std::to_string(stored) +
                       " is negative; playing the first stage");
  // The corrected value is written back, so the next launch reads 0 and does not warn again.
  store.SetInt(kStageKey, 0);
  store.Save();
  return 0;
}

const StageConfig& StagesController::StageFor(int stageId) const {
  const int last = static_cast<int>(_stages->size()) - 1;
  // With five stages, index 7 is clamped to 4 and plays the last one. The list must hold at least
  // one stage, since clamp needs a low bound no higher than the high one.
  return *(*_stages)[static_cast<std::size_t>(std::clamp(stageId, 0, last))];
}

void StagesController::OnNextStageRequested() {
  const int debugStage = engine::SettingsStore::Instance().GetInt(kDebugStageKey, -1);
  if (debugStage < -1)
    engine::Log::Warning("StagesController::OnNextStageRequested:: debug stage " + std::to_string(debugStage) +
                         " is negative; playing the first stage");
  // -1 means no debug stage. Another value replaces the index at each request, so the same stage
  // comes back even after a success has counted up; -5 plays stage 0.
  if (debugStage != -1) _currentStageId = std::max(debugStage, 0);
  _stageResolved = false;
  _stageStarted = false;
  RequestStageSpawn.Raise(_currentStageId, StageFor(_currentStageId));
  // Set outright, because after a failure the value may still rest at 0.
  _startupAnimation = 1;
  StageStartupAnimation.Raise(1.0f);
}

void StagesController::OnGameStartRequeted() {
  // No guard on purpose: a second start request announces the start again.
  _stageStarted = true;
  _playingAnimation = true;
  StageStarted.Raise(_currentStageId, StageFor(_currentStageId));
}

void StagesController::OnSkipRequested() { FinishStageSuccess(true); }
void StagesController::OnAllTeethFixed() { FinishStageSuccess(false); }
void StagesController::OnRestartRequested() { FinishStageFailure(); }
void StagesController::OnStressLimitReached() { FinishStageFailure(); }

void StagesController::FinishStageSuccess(bool didSkip) {
  if (_stageResolved) return;
  // Raised before the count goes up, so listeners get the index of the stage just played:
  // finishing stage 3 announces 3 and stores 4.
  StageFinished.Raise(_currentStageId, true, didSkip);
  // Saturates: at the largest index the last stage simply repeats instead of wrapping below zero.
  if (_currentStageId < std::numeric_limits<int>::max()) ++_currentStageId;
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetInt(kStageKey, _currentStageId);
  store.Save();
  _stageResolved = true;
  _playingAnimation = true;
}

void StagesController::FinishStageFailure() {
  // The index stays, so the next request brings the same stage again.
  if (_stageResolved) return;
  StageFinished.Raise(_currentStageId, false, false);
  // _playingAnimation is left alone here: a value that has already fallen to 0 stays there until
  // the next request sets it to 1.
  _stageResolved = true;
}

void StagesController::Update() {
  if (!_playingAnimation) return;
  const float frame = engine::Time::DeltaTime();
  // A finish takes precedence, so a failure during the fall turns the value back up.
  if (_stageResolved) {
    _startupAnimation += frame;
    if (_startupAnimation >= 1) _playingAnimation = false;
  } else if (_stageStarted) {
    _startupAnimation -= frame;
    if (_startupAnimation <= 0) _playingAnimation = false;
  }
  // A long frame can overshoot: 0.1 less a frame of 0.25 s gives -0.15, which is raised as 0. The
  // frame that ends the animation still announces its end value.
  _startupAnimation = engine::mathf::Clamp01(_startupAnimation);
  StageStartupAnimation.Raise(_startupAnimation);
}

}  // namespace game
