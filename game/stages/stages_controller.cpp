#include "game/stages/stages_controller.h"

#include <algorithm>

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
  _currentStageId = engine::SettingsStore::Instance().GetInt(kStageKey, 0);

  _subscriptions += StartGameButton::RequestGameStart.Subscribe([this] { OnGameStartRequeted(); });
  _subscriptions += ContinueButton::RequestNextStage.Subscribe([this] { OnNextStageRequested(); });
  _subscriptions += RestartButton::RestartRequested.Subscribe([this] { OnRestartRequested(); });
  _subscriptions += SkipLevelButton::SkipLevelRequested.Subscribe([this] { OnSkipRequested(); });
  _subscriptions += TeethController::AllTeethFixed.Subscribe([this] { OnAllTeethFixed(); });
  _subscriptions += StressController::LimitReached.Subscribe([this] { OnStressLimitReached(); });
}

void StagesController::Start() {
  OnNextStageRequested();
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  if (store.GetInt(kFtueKey, 1) == 1) {
    // The very first launch plays at once, without the start screen.
    OnGameStartRequeted();
    store.SetInt(kFtueKey, 0);
    store.Save();
  }
}

const StageConfig& StagesController::StageFor(int stageId) const {
  // A hand-edited negative index plays the first stage rather than reading before the list.
  const int last = static_cast<int>(_stages->size()) - 1;
  return *(*_stages)[static_cast<std::size_t>(std::clamp(stageId, 0, last))];
}

void StagesController::OnNextStageRequested() {
  const int debugStage = engine::SettingsStore::Instance().GetInt(kDebugStageKey, -1);
  if (debugStage != -1) _currentStageId = debugStage;
  _stageResolved = false;
  _stageStarted = false;
  RequestStageSpawn.Raise(_currentStageId, StageFor(_currentStageId));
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
  StageFinished.Raise(_currentStageId, true, didSkip);
  ++_currentStageId;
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
  _startupAnimation = engine::mathf::Clamp01(_startupAnimation);
  StageStartupAnimation.Raise(_startupAnimation);
}

}  // namespace game
