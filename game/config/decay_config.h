// The plaque's tuning: its fallback colours, how long a fragment lasts under the tool, how it flies
// off, the share of the crust that finishes a tooth and the chance of a patch already missing.
// The DecayInstaller binds one of two tunings by the "plaque_health" feature. Data and its JSON
// reading only; the plaque itself lives in game/issues/plaque.
#pragma once

#include <memory>
#include <vector>

#include "engine/di/container.h"
#include "engine/render/material.h"
#include "game/base/config_reader.h"

namespace game {

struct FeaturesListConfig;

// ---- The tuning (defaults are those of a newly created asset)

struct DecayConfig {
  // Colours to choose from when the stage's client brings none (described as the clients' are).
  std::vector<std::shared_ptr<engine::Material>> plaqueMaterials;
  float fragmentHealthPointsMin = 1;        // seconds of contact a fragment lasts, lower bound
  float fragmentHealthPointsMax = 1;        // and upper bound
  float fragmentRotateOnHitAmount = 1;      // degrees per axis of jitter per contact step
  float fragmentJumpAwayForwardForce = 1;   // largest speed against the fragment's forward axis
  float fragmentJumpAwaySidesForce = 0.5f;  // largest speed along its right and up axes, either sign
  float fragmentJumpAwayRotationForce = 5;  // largest spin, radians per second
  float requiredProcentageClean = 0.9f;     // share of counted front fragments that finishes the plaque
  float preshateredProbabilty = 0.25f;      // chance of a patch already missing
  float preshateredDistance = 0.33f;        // radius of that patch, world units
};
void Read(ConfigReader& reader, DecayConfig& config);

// ---- The installer: "plaque_health" picks the health tuning

class DecayInstaller : public engine::Installer {
 public:
  static constexpr const char* kFeature = "plaque_health";
  // The installer asset the main scene loads ("assets/plaque/decay_installer.json").
  static constexpr const char* kAsset = "plaque/decay_installer";

  std::shared_ptr<FeaturesListConfig> featuresConfig;
  std::shared_ptr<DecayConfig> configControl;
  std::shared_ptr<DecayConfig> configHealth;

  // The tuning to bind for a given state of the feature.
  const std::shared_ptr<DecayConfig>& Choose(bool plaqueHealth) const {
    return plaqueHealth ? configHealth : configControl;
  }
  // Binds the chosen tuning as the single DecayConfig.
  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, DecayInstaller& installer);

}  // namespace game
