#include "game/services/ads_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/services/qo_wrapper.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/ui/skip_level_button.h"

namespace game {

namespace {
bool AdsDisabled() { return engine::SettingsStore::Instance().GetInt(AdsController::kAdsDisabledKey, 0) == 1; }

void ShowInterstitial(QoWInterLocations location) {
  if (IQoWInterstitialsService* interstitials = QoWrapper::Interstitials())
    interstitials->ShowInterOnLocation(location, nullptr, nullptr, 0);
}
}  // namespace

void AdsController::Awake() {
  // A scene built without the installer (some tests) gets the defaults.
  if (const AdsConfig* bound = gameObject().runtime().container().TryResolve<AdsConfig>()) _config = *bound;
  _subscriptions += StagesController::StageStarted.Subscribe([this](int, const StageConfig&) { OnStageStarted(); });
  _subscriptions += StagesController::StageFinished.Subscribe(
      [this](int, bool success, bool didSkip) { OnStageFinished(success, didSkip); });
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](ToothIssueDefinition current, ToothIssueDefinition previous, int) {
        OnCleaningStageEnded(current, previous);
      });
  _subscriptions += SkipLevelButton::SkipLevelRequested.Subscribe([this] { OnSkipLevelRequested(); });
}

void AdsController::OnStageStarted() { _usedSkipTage = false; }

void AdsController::OnSkipLevelRequested() { _usedSkipTage = true; }

void AdsController::OnCleaningStageEnded(ToothIssueDefinition current, ToothIssueDefinition previous) {
  // Only between two cleaning stages: not as the first one begins, not after the last.
  if (AdsDisabled() || previous == ToothIssueDefinition::None || current == ToothIssueDefinition::None || _usedSkipTage)
    return;
  ShowInterstitial(QoWInterLocations::MidLevel);
}

void AdsController::OnStageFinished(bool success, bool didSkip) {
  if (AdsDisabled() || didSkip) return;
  StartCoroutine(ShowAfterStage(success));
}

engine::Routine AdsController::ShowAfterStage(bool success) {
  // Not cancelled by the next stage: it comes even if that one has begun meanwhile.
  co_await engine::Seconds{_config.interstitialsDelayInSeconds};
  ShowInterstitial(success ? QoWInterLocations::PostLevel : QoWInterLocations::Fail);
}

}  // namespace game
