// The feature list: the named on/off switches that pick between variants of the game for A/B
// tests, with their authored default states (assets/features_list.json). The asset's data and its
// reading live here; its three operations (stored overrides, A/B parameters) are defined with the
// free functions of feature_flags.h, which do the work.
#pragma once

#include <string>
#include <vector>

#include "game/base/config_reader.h"
#include "game/base/key_value_pairs.h"

namespace game {

// One switch: its id as the game asks for it ("faster_tools") and its state.
struct FeaturesDefinitions {
  std::string FeatureId;
  bool IsEnabled = false;

  FeaturesDefinitions() = default;
  FeaturesDefinitions(std::string featureId, bool isEnabled) : FeatureId(std::move(featureId)), IsEnabled(isEnabled) {}
  bool operator==(const FeaturesDefinitions&) const = default;
};

// Entries in authored order; the same id may appear twice (the first one answers).
struct FeaturesListConfig {
  std::vector<FeaturesDefinitions> featuresList;

  // ---- Operations (defined in feature_flags.cpp)
  // A stored integer under the id decides (1 is on); else the first entry with the id; else off.
  bool IsFeatureEnabled(const std::string& featureId) const;
  // Sets IsEnabled of every entry with that id.
  void SetFeature(const std::string& featureId, bool featureValue);
  // Applies the A/B parameters to the entries they name; null stands for an absent map.
  void SetConfigFromKeyValuePairs(const KeyValuePairs* keyValuePairs);
};

// The asset's file name under assets/.
inline constexpr const char* kFeaturesListAsset = "features_list";

void Read(ConfigReader& reader, FeaturesDefinitions& definition);
void Read(ConfigReader& reader, FeaturesListConfig& config);

}  // namespace game
