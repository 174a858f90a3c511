/*
 * Each filter checks its authored feature id in Start and, when the test passes, destroys its own
 * object; Awake must have resolved the feature list before that, because the check dereferences
 * it.
 */
#include "game/features/feature_object_filters.h"

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/feature_flags.h"

namespace game {

void FeatureObjectFilter::Awake() { _config = &gameObject().runtime().container().Resolve<FeaturesListConfig>(); }

bool FeatureObjectFilter::RequiredFeatureEnabled() const { return IsFeatureEnabled(*_config, requiredFeature); }

// Takes the whole object away, with the other components on it, not just this filter.
void FeatureObjectFilter::DestroyOwnObject() { gameObject().runtime().Destroy(gameObject()); }

void DestroyGameobjectOnFeature::Start() {
  if (RequiredFeatureEnabled()) DestroyOwnObject();
}

void DestroyGameobjectOnMissingFeature::Start() {
  if (!RequiredFeatureEnabled()) DestroyOwnObject();
}

void KeepGameobjectOnEnabledFeature::Start() {
  if (RequiredFeatureEnabled()) DestroyOwnObject();
}

}  // namespace game
