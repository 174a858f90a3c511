/*
 * Reads the feature list; each switch must carry a non-empty FeatureId, while IsEnabled is
 * optional and starts as false.
 */
#include "game/config/features_list_config.h"

namespace game {

void Read(ConfigReader& reader, FeaturesDefinitions& definition) {
  reader.Field("FeatureId", definition.FeatureId, Required{}, NonEmpty{});
  reader.Field("IsEnabled", definition.IsEnabled);
}

void Read(ConfigReader& reader, FeaturesListConfig& config) { reader.Array("featuresList", config.featuresList); }

}  // namespace game
