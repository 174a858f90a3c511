/*
 * Shows banners, interstitials and rewarded videos through a PublisherSdk that each service looks
 * up in Awake, so Awake has to run before an ad can be shown. A null SDK counts as no ad: the
 * banner flag stays false, interstitial callbacks run at once, and a rewarded request ends with a
 * log line. An interstitial goes from the SDK's callback through DelayedCall to RunBoth, while a
 * rewarded video reports straight from the SDK's callback.
 */
#include "game/services/qow_ads_services.h"

#include "engine/core/function.h"
#include "engine/core/log.h"
#include "game/services/network_check.h"

namespace game {

namespace {
bool Online() { return NetworkCheck::Instance()->HasInternetConnection(); }

void RunBoth(const engine::Function<void()>& first, const engine::Function<void()>& second) {
  if (first) first();
  if (second) second();
}
}  // namespace

// ---------------------------------------------------------------------------------- banner

void QoWBannersService::Awake() { _sdk = FindPublisherSdk(*this, "QoWBannersService"); }

void QoWBannersService::Initialize() {
  // ShowBanners returns early while the flag is set, so it is cleared first to let the start-up
  // request reach the SDK.
  isBannerShown = false;
  ShowBanners();
}

void QoWBannersService::ShowBanners() {
  if (isBannerShown) {
    engine::Log::Info("ShowBanners:: Banner already shown");
    return;
  }
  // The flag records the SDK's answer, so a refused request leaves it false and a later call tries
  // again.
  isBannerShown = _sdk != nullptr && _sdk->ShowBanner();
}

void QoWBannersService::HideBanners() {
  if (!isBannerShown) {
    engine::Log::Info("HideBanners:: Banner not show");
    return;
  }
  // A null SDK or a failed hide leaves the flag true, so HideBanners can be tried again.
  isBannerShown = !(_sdk != nullptr && _sdk->HideBanner());
}

// ---------------------------------------------------------------------------------- interstitials

const char* QoWInterstitialsService::GetInterStringLocation(QoWInterLocations location) {
  switch (location) {
    case QoWInterLocations::PostLevel:
      return LOCATION_POST_LEVEL;
    case QoWInterLocations::Fail:
      return LOCATION_FAIL;
    // PreLevel, ReplayLevel and MidLevel have no placement of their own and end here as
    // "NoLocation".
    default:
      return LOCATION_DEFAULT;
  }
}

void QoWInterstitialsService::Awake() { _sdk = FindPublisherSdk(*this, "QoWInterstitialsService"); }

void QoWInterstitialsService::ShowInterOnLocation(QoWInterLocations location, engine::Function<void()> MainCallback,
                                                  engine::Function<void()> PostInterCallback, float delayInSeconds) {
  if (!Online() || _sdk == nullptr || !_sdk->IsInterstitialReady()) {
    RunBoth(MainCallback, PostInterCallback);
    return;
  }
  _sdk->ShowInterstitial(GetInterStringLocation(location), [this, delayInSeconds, MainCallback, PostInterCallback] {
    StartCoroutine(DelayedCall(delayInSeconds, MainCallback, PostInterCallback));
  });
}

// The parameters are taken by value so the coroutine owns them while it is suspended; references
// could dangle once the SDK's callback returns.
engine::Routine QoWInterstitialsService::DelayedCall(float delayInSeconds, engine::Function<void()> MainCallback,
                                                     engine::Function<void()> PostInterCallback) {
  co_await engine::RealSeconds{delayInSeconds};
  RunBoth(MainCallback, PostInterCallback);
}

// ---------------------------------------------------------------------------------- rewarded videos

void QoWRewardedAdsService::Awake() { _sdk = FindPublisherSdk(*this, "QoWRewardedAdsService"); }

bool QoWRewardedAdsService::IsRewardedAdsReady() {
  const bool ready = SdkReady();
  if (!ready) StartCoroutine(WaitForVideo());
  return ready;
}

engine::Routine QoWRewardedAdsService::WaitForVideo() {
  co_await engine::Until{[this] { return SdkReady(); }};
  RewardedAdsReady.Raise();
}

// Unlike IsRewardedAdsReady, this starts no WaitForVideo coroutine when the answer is no.
bool QoWRewardedAdsService::CheckRVAvailability() { return Online() && SdkReady(); }

void QoWRewardedAdsService::ShowRewardedAds(engine::Function<void(bool)> OnRewardedAdsResult,
                                            engine::Function<void()> BeforeRV, engine::Function<void()> AfterRV,
                                            const std::string& rewardedAdsLocation) {
  // Online is tested first, so an offline request stops before IsRewardedAdsReady can start a
  // wait.
  if (!Online() || !IsRewardedAdsReady()) {
    engine::Log::Error("QoWrapper:: ShowRewardedAds: Not ready");
    return;
  }
  if (BeforeRV) BeforeRV();
  _sdk->ShowRewardedVideo(rewardedAdsLocation, [OnRewardedAdsResult, AfterRV](bool watched) {
    if (OnRewardedAdsResult) OnRewardedAdsResult(watched);
    if (AfterRV) AfterRV();
  });
}

}  // namespace game
