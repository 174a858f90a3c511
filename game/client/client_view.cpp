/*
 * Turns stage events into animator triggers, at once for a spawn request and through a delayed
 * coroutine for a result.
 */
#include "game/client/client_view.h"

#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "game/stages/stages_controller.h"

namespace game {

void ClientAnimationController::Awake() {
  _animator = gameObject().GetComponent<engine::Animator>();
  _subscriptions +=
      StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig&) { OnSpawnStageRequested(); });
  _subscriptions +=
      StagesController::StageFinished.Subscribe([this](int, bool success, bool) { OnStageFinished(success); });
}

void ClientAnimationController::OnSpawnStageRequested() { Fire(_isInMainMenu ? kSadTrigger : kOutTrigger); }

void ClientAnimationController::OnStageFinished(bool success) { StartCoroutine(ShowResultLater(success)); }

// The result travels as a by-value coroutine argument, so it is still known after the wait.
engine::Routine ClientAnimationController::ShowResultLater(bool success) {
  co_await engine::Seconds{kResultDelay};
  Fire(success ? kHappyTrigger : kSadTrigger);
}

void ClientAnimationController::Fire(const char* trigger) {
  // A body without an Animator simply shows no reaction.
  if (_animator != nullptr) _animator->SetTrigger(trigger);
}

}  // namespace game
