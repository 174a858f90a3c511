/*
 * Fills the service slots from components on its own object, initialises services and runs a
 * coroutine that ends in QoWrapperReady. The slots behind the accessors are static, so game code
 * needs no instance to reach them, while the core service is a member used only here. The core has
 * to be ready before the A/B step is waited for. OnDestroy empties the static slots again.
 */
#include "game/services/qo_wrapper.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/services/ab_test_service.h"

namespace game {

IQoWAnalyticsServices* QoWrapper::Analytics() {
  return IsServiceActive(analyticsServices, "Analytics Service") ? analyticsServices : nullptr;
}
IQoWPrivacyService* QoWrapper::Privacy() {
  return IsServiceActive(privacyService, "Privacy Service") ? privacyService : nullptr;
}
IQoWBannersService* QoWrapper::Banners() {
  return IsServiceActive(bannersService, "Banners Service") ? bannersService : nullptr;
}
IQoWInterstitialsService* QoWrapper::Interstitials() {
  return IsServiceActive(interstitialsService, "Interstitials Service") ? interstitialsService : nullptr;
}
IQoWRewardedAdsService* QoWrapper::RewardedAds() {
  return IsServiceActive(rewardedAdsService, "Rewarded Ads Service") ? rewardedAdsService : nullptr;
}
IQoWRateUsService* QoWrapper::RateUs() {
  return IsServiceActive(rateUsService, "Rate us Service") ? rateUsService : nullptr;
}
IQoWMoreAppsService* QoWrapper::MoreAppsService() {
  return IsServiceActive(moreAppsService, "Promotion Services") ? moreAppsService : nullptr;
}

void QoWrapper::Awake() {
  SingletonCreate::Awake();
  // A duplicate must stop here: SetupServices writes the static slots, so it would replace the
  // surviving instance's services with its own.
  if (IsBeingDestroyed() || gameObject().IsBeingDestroyed()) return;
  SetupServices();
  StartCoroutine(WaitForReadiness());
}

void QoWrapper::OnDestroy() {
  // Only the registered instance clears the slots, so a duplicate going away leaves the live
  // services in place. The check comes before the base OnDestroy, ahead of whatever that does to
  // the registration.
  if (Existing() == this) {
    // The services go with this object: no accessor may hand out a destroyed one.
    analyticsServices = nullptr;
    privacyService = nullptr;
    bannersService = nullptr;
    interstitialsService = nullptr;
    rewardedAdsService = nullptr;
    rateUsService = nullptr;
    moreAppsService = nullptr;
  }
  SingletonCreate::OnDestroy();
}

void QoWrapper::SetupServices() {
  const engine::GameObject& object = gameObject();
  // A missing component gives null, which also overwrites a slot filled earlier through a static
  // setter.
  coreService = object.GetComponent<IQoWCoreService>();
  privacyService = object.GetComponent<IQoWPrivacyService>();
  analyticsServices = object.GetComponent<IQoWAnalyticsServices>();
  bannersService = object.GetComponent<IQoWBannersService>();
  interstitialsService = object.GetComponent<IQoWInterstitialsService>();
  rewardedAdsService = object.GetComponent<IQoWRewardedAdsService>();
  rateUsService = object.GetComponent<IQoWRateUsService>();
  moreAppsService = object.GetComponent<IQoWMoreAppsService>();
  InitializeServices();
}

void QoWrapper::InitializeServices() {
  // Without the core nothing else is initialised, though filled slots can still be reached through
  // the accessors.
  if (!IsServiceActive(coreService, "Core Service")) return;
  coreService->Initialize();
  if (analyticsServices != nullptr) analyticsServices->Initialize();
  if (bannersService != nullptr) bannersService->Initialize();
  if (rewardedAdsService != nullptr) rewardedAdsService->Initialize();
}

// Without an analytics service there is no A/B test to wait for.
bool QoWrapper::IsAbStepDone() const { return analyticsServices == nullptr || analyticsServices->IsABActiveAndReady(); }

engine::Routine QoWrapper::WaitForReadiness() {
  // One deadline covers both waits: a core that is up after 7 seconds leaves 3 for the A/B
  // decision.
  const double deadline = engine::Time::RealTime() + kStartupWatchdogSeconds;
  const auto expired = [deadline] { return engine::Time::RealTime() >= deadline; };
  bool coreUp = false;
  if (coreService == nullptr) {
    engine::Log::Error("QoWrapper::WaitForReadiness:: no core service; the game starts with its services not ready");
  } else {
    co_await engine::Until{[this, expired] { return coreService->IsCoreServiceReady() || expired(); }};
    // The wait also ends on expiry, so the core is asked again; one that is ready just at the
    // deadline still counts.
    coreUp = coreService->IsCoreServiceReady();
    if (!coreUp)
      engine::Log::Error(
          "QoWrapper::WaitForReadiness:: the SDK core did not come up in 10 seconds; the game starts with its "
          "services not ready");
  }
  if (coreUp) {
    co_await engine::Until{[this, expired] { return IsAbStepDone() || expired(); }};
    if (!IsAbStepDone())
      engine::Log::Error(
          "QoWrapper::WaitForReadiness:: no A/B decision in 10 seconds; the game starts with its default feature "
          "flags");
  }
  // Whatever did not come in time, the decision is closed: nothing arriving later changes a flag.
  if (!coreUp || !IsAbStepDone())
    if (AbTestService* abTest = AbTestService::Instance()) abTest->OnStartupTimeout();
  // Set before the signal so that handlers already see IsReady() as true. The failed waits lead
  // here too, so true means the wait is over, not that the services are up.
  _ready = true;
  QoWrapperReady.Raise();
}

}  // namespace game
