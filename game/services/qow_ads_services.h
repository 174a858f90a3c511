// The advertising services over the SDK: the banner, interstitials at a placement, and rewarded
// videos. The interstitial and rewarded-video services ask NetworkCheck before the SDK.
#pragma once

#include <string>

#include "engine/core/function.h"
#include "game/services/qow_services.h"

namespace game {

class QoWBannersService : public IQoWBannersService {
 public:
  bool isBannerShown = false;

  // Requests the banner once, at start-up.
  void Initialize() override;
  void ShowBanners() override;
  void HideBanners() override;
  void Awake() override;

 private:
  PublisherSdk* _sdk = nullptr;
};

class QoWInterstitialsService : public IQoWInterstitialsService {
 public:
  static constexpr const char* LOCATION_POST_LEVEL = "Post-Level";
  static constexpr const char* LOCATION_FAIL = "Fail";
  static constexpr const char* LOCATION_DEFAULT = "NoLocation";
  static const char* GetInterStringLocation(QoWInterLocations location);

  // Online with an ad ready: shows it, and the callbacks run `delayInSeconds` of real time after
  // it closes. Otherwise the callbacks run at once.
  void ShowInterOnLocation(QoWInterLocations location, engine::Function<void()> MainCallback,
                           engine::Function<void()> PostInterCallback, float delayInSeconds) override;
  void Awake() override;

 private:
  engine::Routine DelayedCall(float delayInSeconds, engine::Function<void()> MainCallback,
                              engine::Function<void()> PostInterCallback);
  PublisherSdk* _sdk = nullptr;
};

class QoWRewardedAdsService : public IQoWRewardedAdsService {
 public:
  void Initialize() override {}
  // Offline or with no video ready: logs "QoWrapper:: ShowRewardedAds: Not ready" and calls nothing back.
  void ShowRewardedAds(engine::Function<void(bool)> OnRewardedAdsResult, engine::Function<void()> BeforeRV,
                       engine::Function<void()> AfterRV, const std::string& rewardedAdsLocation) override;
  // The SDK's readiness; when none is ready, each call starts a wait that raises RewardedAdsReady once.
  bool IsRewardedAdsReady() override;
  bool CheckRVAvailability() override;
  void Awake() override;

 private:
  engine::Routine WaitForVideo();
  bool SdkReady() const { return _sdk != nullptr && _sdk->IsRewardedVideoReady(); }
  PublisherSdk* _sdk = nullptr;
};

}  // namespace game
