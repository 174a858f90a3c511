// The smaller services over the SDK: the privacy consent and its settings screen, the rating
// prompt with its per-level marks, and the promotion of other games.
#pragma once

#include <string>

#include "engine/core/function.h"
#include "game/services/qow_services.h"

namespace game {

class QoWPrivacyService : public IQoWPrivacyService {
 public:
  // The SDK holds a consent to (non-)personalised ads (1 or 2); any error asking gives false.
  bool ShouldShowPrivacyPolicyOption() override;
  void ShowPrivacySettings() override;
  void Awake() override;

 private:
  PublisherSdk* _sdk = nullptr;
};

class QoWRateUsService : public IQoWRateUsService {
 public:
  static constexpr const char* NEVER_RATE_USE_KEY = "neverRateUs";
  static constexpr const char* kShownLevelKeyPrefix = "rateUsShownLevel";

  // authored: false turns the rating prompt off
  bool UseRateUs = true;
  // The last caller's action, kept until the next request.
  engine::Function<void()> Callback;

  void Show(int level, engine::Function<void()> callback) override;
  void Show(engine::Function<void()> callback) override;
  // Calls the callback, then asks the SDK for its pop-up; nothing at all when UseRateUs is off.
  void RequestRateUs();
  // True once per level, which it marks.
  bool IsRateUsAvailable(int level);
  bool IsShownOnLevel(int level) const;
  bool CheckSatisfactionPoint(int level) const { return !IsShownOnLevel(level); }
  // The key's presence counts, whatever it holds.
  bool IsNeverRateUs() const;
  void Awake() override;

 private:
  void CallBack() const {
    if (Callback) Callback();
  }
  PublisherSdk* _sdk = nullptr;
};

class QoWMoreAppsService : public IQoWMoreAppsService {
 public:
  // Ready: the SDK shows its promotion; otherwise the no-internet message, and onClose never runs.
  void Show(const std::string& moreAppsLocation, engine::Function<void()> onClose) override;
  bool IsMoreAppsReady();
  void Awake() override;

 private:
  PublisherSdk* _sdk = nullptr;
};

}  // namespace game
