// Our local stand-in for the publisher SDK, so testers play the whole game offline and headless
// runs stay deterministic. It behaves as the settings say (local_sdk_settings.h): the core object
// appears after a set-up delay, the analytics-ready event follows (or never comes), the decision
// point answers from the settings' "decision" object, and ads, the rating prompt, the privacy
// screen and the promotion are overlays of its own (local_sdk_host.h). Events go to
// analytics.jsonl in the data folder, one JSON line each; its own state (consent, rated) is kept
// in sdk_state.json there, never in the game's settings. All timing is game-loop real time.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/services/publisher_sdk.h"
#include "game/services/sdk/local_sdk_settings.h"

namespace game {

class LocalSdkHost;

class LocalSdk : public PublisherSdk {
 public:
  static constexpr const char* kCoreObjectName = "QoPCore";
  static constexpr const char* kHostObjectName = "LocalSdk";
  static constexpr const char* kAnalyticsFile = "analytics.jsonl";
  static constexpr const char* kStateFile = "sdk_state.json";

  // Reads its own state file from `dataFolder`; touches no scene until SetupCore. Without a
  // folder nothing is kept on disk (the balance report, tests with a settings store in memory).
  LocalSdk(LocalSdkSettings settings, std::filesystem::path dataFolder);
  ~LocalSdk() override;
  LocalSdk(const LocalSdk&) = delete;
  LocalSdk& operator=(const LocalSdk&) = delete;

  // ---- PublisherSdk
  // Creates the SDK's own top canvas (it survives scene changes) and sets the device's network
  // reachability from "online"; the core object follows after "core_delay_s".
  void SetupCore() override;
  bool CoreObjectExists() const override;
  // Closes the topmost overlay as its close button would.
  bool HandleBackPress() override;
  void LogEvent(const std::string& eventName, const EventParameters& parameters) override;
  // Offline, the answer is empty at once; a "decision_delay_s" past the time-out gives an empty
  // answer at the time-out.
  bool RequestDecisionPoint(const std::string& decisionPoint, const KeyValuePairs& parameters, DecisionResult onResult,
                            float timeoutSeconds) override;
  bool IsInterstitialReady() const override;
  void ShowInterstitial(const std::string& placement, engine::Function<void()> onContinue) override;
  bool IsRewardedVideoReady() const override;
  void ShowRewardedVideo(const std::string& placement, engine::Function<void(bool watched)> onResult) override;
  bool ShowBanner() override;
  bool HideBanner() override;
  // At most once a session, and never again once the player chose "Rate" or "No thanks".
  void ShowRatingPopup() override;
  int ConsentValue() const override { return _consent; }
  void ShowPrivacySettings() override;
  bool IsPromotionReady() const override;
  void ShowPromotion(const std::string& location, engine::Function<void()> onClose) override;

  // ---- For the automation driver, the development keys and tests
  const LocalSdkSettings& Settings() const { return _settings; }
  // New settings from now on (what is under way keeps its timing); "online" also sets the
  // device's network reachability once the SDK is set up.
  void ChangeSettings(LocalSdkSettings settings);
  // The kinds of the open overlays, bottom first: "interstitial", "rewarded", "rating", "privacy", "promotion".
  std::vector<std::string> OpenOverlays() const;
  struct OverlayState {
    std::string kind;
    std::string placement;   // empty for the prompts
    double secondsLeft = 0;  // 0 without a countdown
  };
  // The topmost overlay, if any.
  std::optional<OverlayState> TopOverlay() const;
  // The events sent this run, as the JSON lines written to analytics.jsonl.
  const std::vector<std::string>& SentEvents() const { return _sentEvents; }
  bool Rated() const { return _rated; }
  // One JSON line as written to analytics.jsonl (without its line break).
  static std::string AnalyticsLine(const std::string& eventName, const EventParameters& parameters);

 private:
  friend class LocalSdkHost;

  // The host, or none after one error line naming the call.
  LocalSdkHost* Host(const char* call) const;
  void LoadState();
  void SaveState();
  void SetConsent(int consent);
  void ApplyReachability() const;
  void MarkRated();

  LocalSdkSettings _settings;
  std::filesystem::path _dataFolder;
  LocalSdkHost* _host = nullptr;
  int _consent = 2;  // as if the player accepted the first-run consent dialog
  bool _rated = false;
  bool _ratingShownThisSession = false;
  bool _analyticsWriteFailing = false;  // said once per run of failures
  std::vector<std::string> _sentEvents;
};

}  // namespace game
