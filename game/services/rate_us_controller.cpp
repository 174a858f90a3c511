#include "game/services/rate_us_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/feature_flags.h"
#include "game/config/features_list_config.h"
#include "game/economy/studio_upgraded_window.h"
#include "game/services/qo_wrapper.h"

namespace game {

void RateUsController::Awake() {
  _featuresConfig = &gameObject().runtime().container().Resolve<FeaturesListConfig>();
  _subscriptions += StudioUpgradedWindow::UpgradeClaimed.Subscribe([this] { OnUpgradeClaimed(); });
}

void RateUsController::OnUpgradeClaimed() {
  // The flag first: with marketing off the wrapper is not even asked, so it logs nothing.
  if (!IsFeatureEnabled(*_featuresConfig, kMarketingFeature)) return;
  IQoWRateUsService* rateUs = QoWrapper::RateUs();
  if (rateUs != nullptr) rateUs->Show([] {});
}

}  // namespace game
