// The answers of the feature list: whether a named feature is on (a stored settings value under the
// feature's id overrides the list), and the A/B parameters that overwrite the list in memory.
// Nothing here writes the settings store or the asset file.
#pragma once

#include <string_view>

#include "game/base/key_value_pairs.h"
#include "game/config/features_list_config.h"

namespace game {

// ---- Questions
// A stored integer under `featureId` decides (1 on, anything else off; a stored value of another
// type is off too, with one warning per key); otherwise the first entry with exactly that id; an
// unknown id is off.
bool IsFeatureEnabled(const FeaturesListConfig& config, std::string_view featureId);

// ---- Changes in memory
// Sets every entry with that id.
void SetFeature(FeaturesListConfig& config, std::string_view featureId, bool featureValue);
// Applies the A/B parameters: booleans and boolean words set the entries they name; any other value
// is logged and leaves its entry alone. A null map is logged as an error and changes nothing.
void SetConfigFromKeyValuePairs(FeaturesListConfig& config, const KeyValuePairs* keyValuePairs);

}  // namespace game
