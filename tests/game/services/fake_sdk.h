// A publisher SDK whose answers a test sets and whose calls it records; the test ends ads itself.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/services/publisher_sdk.h"

namespace game::testing {

// By default everything is ready and nothing fails, so a test changes only the answer it is about.
// Show calls are recorded as the method name, a space and the placement, and tests compare that
// exact text.
class FakeSdk : public PublisherSdk {
 public:
  // answers
  bool interstitialReady = true;
  bool rewardedReady = true;
  bool promotionReady = true;
  int consent = 0;
  // When set, ConsentValue throws instead of returning consent, which lets a test play an SDK
  // without a consent module.
  bool consentThrows = false;

  // what was asked
  std::vector<std::string> calls;
  // The three callbacks stay empty until the matching show call and hold only the latest one: a
  // second show replaces the first. None is called from here, so an ad stays open until the test
  // invokes its callback.
  engine::Function<void()> pendingContinue;
  engine::Function<void(bool)> pendingResult;
  engine::Function<void()> pendingClose;

  void SetupCore() override { calls.push_back("SetupCore"); }
  bool CoreObjectExists() const override { return true; }
  bool HandleBackPress() override { return false; }
  // Only the name is recorded; the parameters are dropped.
  void LogEvent(const std::string& eventName, const EventParameters&) override {
    calls.push_back("LogEvent " + eventName);
  }
  // Accepts the request but never calls the result callback, so a caller gets true and then no
  // answer.
  bool RequestDecisionPoint(const std::string&, const KeyValuePairs&, DecisionResult, float) override { return true; }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial(const std::string& placement, engine::Function<void()> onContinue) override {
    calls.push_back("ShowInterstitial " + placement);
    // Takes over the callback instead of calling it, which keeps the caller waiting as it would
    // during a real ad.
    pendingContinue = std::move(onContinue);
  }
  bool IsRewardedVideoReady() const override { return rewardedReady; }
  void ShowRewardedVideo(const std::string& placement, engine::Function<void(bool)> onResult) override {
    calls.push_back("ShowRewardedVideo " + placement);
    pendingResult = std::move(onResult);
  }
  bool ShowBanner() override {
    calls.push_back("ShowBanner");
    return true;
  }
  bool HideBanner() override {
    calls.push_back("HideBanner");
    return true;
  }
  void ShowRatingPopup() override { calls.push_back("ShowRatingPopup"); }
  int ConsentValue() const override {
    if (consentThrows) throw std::runtime_error("no consent module");
    return consent;
  }
  void ShowPrivacySettings() override { calls.push_back("ShowPrivacySettings"); }
  bool IsPromotionReady() const override { return promotionReady; }
  void ShowPromotion(const std::string& location, engine::Function<void()> onClose) override {
    calls.push_back("ShowPromotion " + location);
    pendingClose = std::move(onClose);
  }
};

}  // namespace game::testing
