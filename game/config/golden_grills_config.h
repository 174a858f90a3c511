// The golden grills' tuning: how a sprayed piece flies in from behind the tooth, how long until
// the pieces give way to the painted tooth, the share that finishes a grill and the blink of a
// tooth waiting for its grill. GoldenGrillsInstaller binds the one GoldenGrillsConfig. Data and
// its JSON reading only; the grills live in game/issues/grills.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/di/container.h"
#include "game/base/config_reader.h"

namespace game {

// ---- The tuning (defaults are those of a newly created asset)

struct GoldenGrillsConfig {
  float flyInDistance = 1;                 // how far behind its place a sprayed piece starts
  float flySpeed = 8;                      // rate of its move into place
  float growSpeed = 3;                     // rate of its growth to full size
  float rotateSpeed = 3;                   // rate of its turn into place
  float replaceToothTimer = 0.5f;          // seconds from the fix until the tooth is painted
  float requiredProcentagePainted = 0.9f;  // share of counted pieces that sprays the rest at once
  engine::Color blinkWhiteColor{1, 1, 1, 1};
  engine::Color blinkBlueColor{0, 0, 1, 1};
  float blinkFrequency = 3;  // radians per second
};
void Read(ConfigReader& reader, GoldenGrillsConfig& config);

// ---- The installer

class GoldenGrillsInstaller : public engine::Installer {
 public:
  // The installer asset the main scene loads ("assets/grills/golden_grills_installer.json").
  static constexpr const char* kAsset = "grills/golden_grills_installer";

  std::shared_ptr<GoldenGrillsConfig> config;

  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, GoldenGrillsInstaller& installer);

}  // namespace game
