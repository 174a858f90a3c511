// The abstract service bases the game programs against, one per kind of service on the wrapper's
// object. Each has exactly one concrete component; a service is left out of a build by leaving its
// component off the object, and QoWrapper's accessors then answer none.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/channel.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "game/services/ab_test_group.h"
#include "game/services/publisher_sdk.h"

namespace game {

// The SDK bound in the container, or none after one error line naming the owner.
PublisherSdk* FindPublisherSdk(const engine::Component& owner, const char* ownerName);

class IQoWCoreService : public engine::Component {
 public:
  virtual void Initialize() = 0;
  virtual bool IsCoreServiceReady() = 0;
};

class IQoWAnalyticsServices : public engine::Component {
 public:
  // channels of this service
  engine::Channel<> OnABDebugToggle{"IQoWAnalyticsServices.OnABDebugToggle"};
  // The stage number counting from 1.
  engine::Channel<int> MissionStarted{"IQoWAnalyticsServices.MissionStarted"};
  engine::Channel<> MissionCompleted{"IQoWAnalyticsServices.MissionCompleted"};
  engine::Channel<> MissionFailed{"IQoWAnalyticsServices.MissionFailed"};
  // No part of the game raises it.
  engine::Channel<> MissionAbandoned{"IQoWAnalyticsServices.MissionAbandoned"};

  virtual void Initialize() = 0;
  virtual void LogEvent(const std::string& eventName, const EventParameters& parameters) = 0;
  virtual bool IsABActiveAndReady() = 0;
  virtual void DebugSwitchGroup() = 0;
  virtual ABTestGroup GetActiveGroup() = 0;
};

class IQoWBannersService : public engine::Component {
 public:
  virtual void Initialize() = 0;
  virtual void ShowBanners() = 0;
  virtual void HideBanners() = 0;
};

enum class QoWInterLocations : std::int32_t { PreLevel = 0, PostLevel = 1, ReplayLevel = 2, Fail = 3, MidLevel = 4 };

class IQoWInterstitialsService : public engine::Component {
 public:
  // Both callbacks (each may be empty) run exactly once, main first.
  virtual void ShowInterOnLocation(QoWInterLocations location, engine::Function<void()> MainCallback,
                                   engine::Function<void()> PostInterCallback, float delayInSeconds) = 0;
};

class IQoWRewardedAdsService : public engine::Component {
 public:
  // Raised when a video becomes ready after a readiness query found none.
  engine::Channel<> RewardedAdsReady{"IQoWRewardedAdsService.RewardedAdsReady"};

  virtual void Initialize() = 0;
  // When no video is ready nothing is ever called back.
  virtual void ShowRewardedAds(engine::Function<void(bool)> OnRewardedAdsResult, engine::Function<void()> BeforeRV,
                               engine::Function<void()> AfterRV, const std::string& rewardedAdsLocation) = 0;
  virtual bool IsRewardedAdsReady() = 0;
  virtual bool CheckRVAvailability() = 0;
};

class IQoWPrivacyService : public engine::Component {
 public:
  virtual bool ShouldShowPrivacyPolicyOption() = 0;
  virtual void ShowPrivacySettings() = 0;
};

class IQoWRateUsService : public engine::Component {
 public:
  virtual void Show(int level, engine::Function<void()> callback) = 0;
  virtual void Show(engine::Function<void()> callback) = 0;
};

class IQoWMoreAppsService : public engine::Component {
 public:
  virtual void Show(const std::string& moreAppsLocation, engine::Function<void()> onClose) = 0;
};

}  // namespace game
