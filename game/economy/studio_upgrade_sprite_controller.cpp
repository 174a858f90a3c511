/*
 * Tracks whether one decoration should be visible and applies that to its target. Follow only
 * records the state and ShowNow only applies it, which lets a new upgrade be noted at once but
 * shown at the next stage request.
 */
#include "game/economy/studio_upgrade_sprite_controller.h"

#include "engine/scene/game_object.h"
#include "game/economy/studio_upgrades_controller.h"
#include "game/stages/stages_controller.h"

namespace game {

void StudioUpgradeSpriteController::Awake() {
  _subscriptions +=
      StudioUpgradesController::StudioUpgraded.Subscribe([this](const StudioUpgrade& upgrade, bool isNew) {
        // Follow runs first, so a new upgrade is recorded even though showing it waits.
        if (Follow(upgrade) && !isNew) ShowNow();
      });
  _subscriptions += StudioUpgradesController::UpgradeDoubled.Subscribe([this](const StudioUpgrade& upgrade) {
    if (Follow(upgrade)) ShowNow();
  });
  _subscriptions += StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig&) { ShowNow(); });
}

// Hidden from the start, unless the upgrades replayed before it ran have shown it.
void StudioUpgradeSpriteController::Start() { ShowNow(); }

bool StudioUpgradeSpriteController::Follow(const StudioUpgrade& upgrade) {
  if (id != upgrade.unlockSpriteId && id != upgrade.lockSpriteId) return false;
  // The latest upgrade naming this id decides, so replay order matters.
  _isVisible = id == upgrade.unlockSpriteId;
  return true;
}

void StudioUpgradeSpriteController::ShowNow() {
  if (target != nullptr) target->SetActive(_isVisible);
}

}  // namespace game
