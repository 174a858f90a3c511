/*
 * Turns a JSON object into LocalSdkSettings through a table that maps each key to a small function
 * checking and storing its value. ApplyLocalSdkSettings looks up every key of the object in that
 * table and works on a copy, so a refusal part way through changes nothing. The list of valid keys
 * comes from the same table, so a key added there is accepted and listed at once.
 */
#include "game/services/sdk/local_sdk_settings.h"

#include <map>

#include "engine/core/function.h"

namespace game {

namespace {

[[noreturn]] void Refuse(const std::string& key, const std::string& expected, const nlohmann::json& value) {
  throw LocalSdkSettingsError(key + ": expected " + expected + ", got " + value.dump());
}

// The type is tested first, because get on a value that is not a number would throw the JSON
// library's own error and not one naming the key. 0 is accepted, -0.5 is refused.
float Delay(const std::string& key, const nlohmann::json& value) {
  if (!value.is_number() || value.get<double>() < 0) Refuse(key, "a number of seconds >= 0", value);
  return value.get<float>();
}

bool Flag(const std::string& key, const nlohmann::json& value) {
  if (!value.is_boolean()) Refuse(key, "true or false", value);
  return value.get<bool>();
}

using KeyReader = engine::Function<void(LocalSdkSettings&, const std::string&, const nlohmann::json&)>;

// Built on the first call and shared afterwards. Being a std::map, it is sorted by key, which
// gives LocalSdkSettingKeys its alphabetical order.
const std::map<std::string, KeyReader>& Readers() {
  static const std::map<std::string, KeyReader> readers = {
      {"core_delay_s", [](auto& s, const auto& k, const auto& v) { s.core_delay_s = Delay(k, v); }},
      {"analytics_ready",
       [](auto& s, const auto& k, const auto& v) {
         // Takes two types: true means Ready, false means Unreachable, and the string "never"
         // means the event does not come. A number or any other string ends in Refuse.
         if (v.is_boolean())
           s.analytics_ready = v.template get<bool>() ? AnalyticsReadiness::Ready : AnalyticsReadiness::Unreachable;
         else if (v == "never")
           s.analytics_ready = AnalyticsReadiness::Never;
         else
           Refuse(k, "true, false or \"never\"", v);
       }},
      {"analytics_ready_delay_s",
       [](auto& s, const auto& k, const auto& v) { s.analytics_ready_delay_s = Delay(k, v); }},
      {"decision",
       [](auto& s, const auto& k, const auto& v) {
         // null is a real value here: it removes a decision set earlier, while leaving the key out
         // keeps it.
         if (v.is_null())
           s.decision.reset();
         else if (v.is_object())
           s.decision = v;
         else
           Refuse(k, "an object of parameters or null", v);
       }},
      {"decision_delay_s", [](auto& s, const auto& k, const auto& v) { s.decision_delay_s = Delay(k, v); }},
      {"online", [](auto& s, const auto& k, const auto& v) { s.online = Flag(k, v); }},
      {"interstitial_ready", [](auto& s, const auto& k, const auto& v) { s.interstitial_ready = Flag(k, v); }},
      {"rewarded_ready", [](auto& s, const auto& k, const auto& v) { s.rewarded_ready = Flag(k, v); }},
      {"rewarded_result",
       [](auto& s, const auto& k, const auto& v) {
         // A value that is not a string simply compares unequal to both words and is refused like
         // a wrong word.
         if (v == "watch")
           s.rewarded_result = RewardedResult::Watch;
         else if (v == "close")
           s.rewarded_result = RewardedResult::Close;
         else
           Refuse(k, "\"watch\" or \"close\"", v);
       }},
  };
  return readers;
}

}  // namespace

std::vector<std::string> LocalSdkSettingKeys() {
  std::vector<std::string> keys;
  for (const auto& entry : Readers()) keys.push_back(entry.first);
  return keys;
}

// Starts from the defaults, so an empty object gives exactly those.
LocalSdkSettings ReadLocalSdkSettings(const nlohmann::json& object) {
  LocalSdkSettings settings;
  ApplyLocalSdkSettings(object, settings);
  return settings;
}

void ApplyLocalSdkSettings(const nlohmann::json& object, LocalSdkSettings& settings) {
  if (!object.is_object()) throw LocalSdkSettingsError("the SDK settings must be a JSON object, got " + object.dump());
  // The readers write into this copy. If the third key is refused, the first two are dropped with
  // it, and the caller's settings are replaced only after the whole loop has passed.
  LocalSdkSettings changed = settings;
  for (const auto& [key, value] : object.items()) {
    const auto reader = Readers().find(key);
    if (reader == Readers().end()) throw LocalSdkSettingsError(key + ": unknown key");
    reader->second(changed, key, value);
  }
  settings = std::move(changed);
}

}  // namespace game
