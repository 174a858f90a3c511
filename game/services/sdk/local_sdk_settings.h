// How the local SDK stand-in behaves, read from one JSON object (a file or a command-line flag):
//
//   {"core_delay_s": 0.3, "analytics_ready": true, "analytics_ready_delay_s": 0.2,
//    "decision": {"faster_tools": true}, "decision_delay_s": 0.5, "online": true,
//    "interstitial_ready": true, "rewarded_ready": true, "rewarded_result": "watch"}
//
// Every key is optional; an unknown key or a value of the wrong type is refused with an error that
// names the key. The defaults answer at once, for headless runs and tests.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

// What the SDK's analytics-ready event says, if it ever comes.
enum class AnalyticsReadiness { Ready, Unreachable, Never };
// What a rewarded video does when nobody touches it.
enum class RewardedResult { Watch, Close };

struct LocalSdkSettings {
  float core_delay_s = 0;  // real seconds until the core object appears
  AnalyticsReadiness analytics_ready = AnalyticsReadiness::Ready;
  float analytics_ready_delay_s = 0;  // after the core is up
  // The "parameters" object the decision point answers with; none answers without parameters.
  std::optional<nlohmann::json> decision;
  float decision_delay_s = 0;  // after the request; past the request's time-out the answer is empty
  bool online = true;
  bool interstitial_ready = true;
  bool rewarded_ready = true;
  RewardedResult rewarded_result = RewardedResult::Watch;
};

// A refused settings object; what() names the key ("decision_delay_s: expected a number >= 0, got \"x\"").
class LocalSdkSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The keys a settings object may give, in alphabetical order.
std::vector<std::string> LocalSdkSettingKeys();

// Reads a settings object over the defaults; throws LocalSdkSettingsError.
LocalSdkSettings ReadLocalSdkSettings(const nlohmann::json& object);
// Reads a settings object over `settings` (the keys it gives replace theirs); throws
// LocalSdkSettingsError and then leaves `settings` as it was.
void ApplyLocalSdkSettings(const nlohmann::json& object, LocalSdkSettings& settings);

}  // namespace game
