// The publisher's service SDK as the game uses it: exactly the calls the service components make,
// nothing more. The services reach it through the dependency-injection container; the one
// implementation lives in game/services/sdk/ (our local stand-in), and a real SDK's binding
// replaces that folder alone. Every call and callback happens on the main thread.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/channel.h"
#include "engine/core/function.h"
#include "game/base/key_value_pairs.h"

namespace game {

// An analytics event's parameters, in the order they were added (the order is part of the format).
using EventParameters = std::vector<std::pair<std::string, KeyValue>>;

class PublisherSdk {
 public:
  virtual ~PublisherSdk() = default;

  // ---- Core
  // Sets the SDK up; it creates its persistent core object in the scene when it is up.
  virtual void SetupCore() = 0;
  // Whether the SDK's persistent core object exists.
  virtual bool CoreObjectExists() const = 0;
  // The back key: true when the SDK used the press itself (it closed one of its own screens).
  virtual bool HandleBackPress() = 0;

  // ---- Analytics
  // Sends one event; the SDK does not keep the parameters, which the caller reuses.
  virtual void LogEvent(const std::string& eventName, const EventParameters& parameters) = 0;
  // Raised with true when the analytics back end is ready, with false when it cannot be reached.
  engine::Channel<bool> AnalyticsReady{"PublisherSdk.AnalyticsReady", engine::NoInitialHandler{}};
  using DecisionResult = engine::Function<void(const std::string& decisionPoint, const nlohmann::json& response)>;
  // Asks the back end's decision point; calls `onResult` once with the response object (an empty
  // one when the time-out passes first).
  virtual bool RequestDecisionPoint(const std::string& decisionPoint, const KeyValuePairs& parameters,
                                    DecisionResult onResult, float timeoutSeconds) = 0;

  // ---- Interstitials
  virtual bool IsInterstitialReady() const = 0;
  // Calls `onContinue` once when the ad is over.
  virtual void ShowInterstitial(const std::string& placement, engine::Function<void()> onContinue) = 0;

  // ---- Rewarded videos
  virtual bool IsRewardedVideoReady() const = 0;
  // Calls `onResult` once when the video ends: true when it was watched to the end.
  virtual void ShowRewardedVideo(const std::string& placement, engine::Function<void(bool watched)> onResult) = 0;

  // ---- Banner (each returns the banner's new state: shown, hidden)
  virtual bool ShowBanner() = 0;
  virtual bool HideBanner() = 0;

  // ---- Rating, privacy, promotion
  // The SDK decides whether its rating pop-up really shows.
  virtual void ShowRatingPopup() = 0;
  // 1 and 2: consent to non-personalised and to personalised advertising. May throw.
  virtual int ConsentValue() const = 0;
  virtual void ShowPrivacySettings() = 0;
  virtual bool IsPromotionReady() const = 0;
  // Calls `onClose` when the promotion closes.
  virtual void ShowPromotion(const std::string& location, engine::Function<void()> onClose) = 0;
};

}  // namespace game
