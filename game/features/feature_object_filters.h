// Scene components that remove their object on its first frame depending on a feature flag, so
// a variant of the game can leave a scene object out.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/config/features_list_config.h"

namespace game {

// The shared part: the authored feature id and the injected feature list.
class FeatureObjectFilter : public engine::Component {
 public:
  std::string requiredFeature;

  void Awake() override;

 protected:
  bool RequiredFeatureEnabled() const;
  void DestroyOwnObject();

 private:
  const FeaturesListConfig* _config = nullptr;
};

// Destroys its object when requiredFeature is enabled.
class DestroyGameobjectOnFeature : public FeatureObjectFilter {
 public:
  void Start() override;
};

// Destroys its object when requiredFeature is not enabled.
class DestroyGameobjectOnMissingFeature : public FeatureObjectFilter {
 public:
  void Start() override;
};

// Despite its name it behaves exactly like DestroyGameobjectOnFeature: the object goes when the
// feature is enabled. Scenes were authored against this behaviour, so it stays.
class KeepGameobjectOnEnabledFeature : public FeatureObjectFilter {
 public:
  void Start() override;
};

}  // namespace game
