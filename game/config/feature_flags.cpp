/*
 * Answers whether a feature is on and applies changes to the list in memory. A question goes to
 * the settings store first and reaches the list only when the store has no such key. SetFeature
 * and the A/B parameters therefore change the list, but not the answer for an id with a stored
 * value. The member functions at the end forward to the free functions, so both forms agree.
 */
#include "game/config/feature_flags.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace game {

namespace {

std::string Lowered(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// "true" or "false" in any letter case, blanks around allowed.
std::optional<bool> ParseBoolWord(std::string_view text) {
  // std::isspace does not count '\0', so it is tested separately; a trailing zero character would
  // otherwise spoil the word.
  const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '\0'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  // " True " is trimmed and lowered to "true"; "1", "yes" or blanks alone match neither word and
  // give nullopt.
  const std::string word = Lowered(text);
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

void ApplyParameter(FeaturesDefinitions& entry, const KeyValue& value) {
  const std::string feature = "(ABTest) Feature " + entry.FeatureId;
  engine::Log::Info(feature + "trying to parse");
  engine::Log::Info(feature + " loaded with value: " + KeyValueText(value));
  if (const bool* flag = std::get_if<bool>(&value)) {
    engine::Log::Info(feature + "is boolean " + BoolValueText(*flag));
    entry.IsEnabled = *flag;
  } else if (const std::string* text = std::get_if<std::string>(&value)) {
    // Tests whether a word was recognised, not its value: "false" enters the branch and turns the
    // entry off, while "maybe" keeps the earlier state.
    if (const std::optional<bool> parsed = ParseBoolWord(*text)) {
      engine::Log::Info(feature + "parsed from string");
      entry.IsEnabled = *parsed;
    }
  } else {
    engine::Log::Error(feature + " could not be parsed");
  }
}

}  // namespace

bool IsFeatureEnabled(const FeaturesListConfig& config, std::string_view featureId) {
  const std::string key(featureId);
  const engine::SettingsStore& store = engine::SettingsStore::Instance();
  // GetInt warns once per key about a hand-edited value that is no integer (true, "1"); it stays off.
  if (store.HasKey(key)) return store.GetInt(key, 0) == 1;
  const auto& list = config.featuresList;
  const auto entry = std::find_if(list.begin(), list.end(),
                                  [&](const FeaturesDefinitions& item) { return item.FeatureId == featureId; });
  // The end() test must come first, since an unknown id leaves no entry to read.
  return entry != list.end() && entry->IsEnabled;
}

void SetFeature(FeaturesListConfig& config, std::string_view featureId, bool featureValue) {
  for (FeaturesDefinitions& entry : config.featuresList)
    if (entry.FeatureId == featureId) entry.IsEnabled = featureValue;
}

void SetConfigFromKeyValuePairs(FeaturesListConfig& config, const KeyValuePairs* keyValuePairs) {
  if (keyValuePairs == nullptr) {
    engine::Log::Error(
        "(ABTest) Trying to load emtpy ab test parameters. Please make sure parameters are sent correctly");
    return;
  }
  // Walks the list rather than the map, so a parameter that no entry names adds nothing.
  for (FeaturesDefinitions& entry : config.featuresList)
    if (const auto found = keyValuePairs->find(entry.FeatureId); found != keyValuePairs->end())
      ApplyParameter(entry, found->second);

  std::string summary = "(ABTest) Config loaded. Parameters: ";
  for (const FeaturesDefinitions& entry : config.featuresList)
    summary += entry.FeatureId + " = " + BoolValueText(entry.IsEnabled) + "; ";
  engine::Log::Info(summary);
}

bool FeaturesListConfig::IsFeatureEnabled(const std::string& featureId) const {
  // The game:: qualifier is needed: inside the member, the plain name would find the member itself
  // and hide the free function.
  return game::IsFeatureEnabled(*this, featureId);
}

void FeaturesListConfig::SetFeature(const std::string& featureId, bool featureValue) {
  game::SetFeature(*this, featureId, featureValue);
}

void FeaturesListConfig::SetConfigFromKeyValuePairs(const KeyValuePairs* keyValuePairs) {
  game::SetConfigFromKeyValuePairs(*this, keyValuePairs);
}

}  // namespace game
