// The service wrapper: the one way the game reaches the publisher SDK. It sits on the services
// object with one service component per kind, takes them into its slots when created, initialises
// them, waits until the SDK core is up and the A/B decision has been applied, and then raises
// QoWrapperReady once. A watchdog of real time ends the wait when the SDK never answers, so the
// game always starts (with default feature flags when the decision did not come).
#pragma once

#include <string>

#include "engine/core/channel.h"
#include "engine/core/log.h"
#include "game/services/qow_services.h"
#include "game/services/singleton_create.h"

namespace game {

class QoWrapper : public SingletonCreate<QoWrapper> {
 public:
  static constexpr const char* kTypeName = "game::QoWrapper";
  // Seconds of real time the start-up waits for the SDK before it goes on without it.
  static constexpr float kStartupWatchdogSeconds = 10.0f;

  // channels
  static inline engine::Channel<> QoWrapperReady{"QoWrapper.QoWrapperReady"};

  // ---- Services: each accessor logs two errors and answers none when its slot is empty
  static IQoWAnalyticsServices* Analytics();
  static IQoWPrivacyService* Privacy();
  static IQoWBannersService* Banners();
  static IQoWInterstitialsService* Interstitials();
  static IQoWRewardedAdsService* RewardedAds();
  static IQoWRateUsService* RateUs();
  static IQoWMoreAppsService* MoreAppsService();
  static void Analytics(IQoWAnalyticsServices* service) { analyticsServices = service; }
  static void Privacy(IQoWPrivacyService* service) { privacyService = service; }
  static void Banners(IQoWBannersService* service) { bannersService = service; }
  static void Interstitials(IQoWInterstitialsService* service) { interstitialsService = service; }
  static void RewardedAds(IQoWRewardedAdsService* service) { rewardedAdsService = service; }
  static void RateUs(IQoWRateUsService* service) { rateUsService = service; }
  static void MoreAppsService(IQoWMoreAppsService* service) { moreAppsService = service; }

  // True when the service is there; otherwise logs the two errors with its name.
  template <typename Service>
  static bool IsServiceActive(const Service* service, const std::string& serviceName) {
    if (service != nullptr) return true;
    engine::Log::Error("QoWrapper::SetupServices:: " + serviceName + "is not active");
    engine::Log::Error("If this service should be active please setup QoWrapper correctly");
    return false;
  }

  // state, for the start-up scene and tests
  bool IsReady() const { return _ready; }

  // lifecycle
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetupServices();
  void InitializeServices();
  engine::Routine WaitForReadiness();
  bool IsAbStepDone() const;

  IQoWCoreService* coreService = nullptr;
  static inline IQoWAnalyticsServices* analyticsServices = nullptr;
  static inline IQoWPrivacyService* privacyService = nullptr;
  static inline IQoWBannersService* bannersService = nullptr;
  static inline IQoWInterstitialsService* interstitialsService = nullptr;
  static inline IQoWRewardedAdsService* rewardedAdsService = nullptr;
  static inline IQoWRateUsService* rateUsService = nullptr;
  static inline IQoWMoreAppsService* moreAppsService = nullptr;
  bool _ready = false;
};

}  // namespace game
