// The cavity's tuning: how fast the hole cleans and its pieces fill under the filler, and the
// colours the inside of the hole eases between while it cleans; with the installer that binds it.
// Data and its JSON reading only; the cavity itself lives in game/issues/cavities.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/di/container.h"
#include "game/base/config_reader.h"

namespace game {

// ---- The tuning (defaults are those of a newly created asset)

struct HoleConfig {
  float cleanSpeed = 0.5f;                       // cleaning per second of contact with the hole; 1 is clean
  float fillSpeed = 0.5f;                        // filling per second of contact with a piece; 1 is full
  engine::Color insideBrokenColor{0, 0, 0, 0};   // the inside of the hole before cleaning
  engine::Color insideCleanedColor{0, 0, 0, 0};  // and once fully clean
};
void Read(ConfigReader& reader, HoleConfig& config);

// ---- The installer

class HoleInstaller : public engine::Installer {
 public:
  static constexpr const char* kAsset = "cavities/hole_installer";

  std::shared_ptr<HoleConfig> configControl;
  // Binds `configControl` as the single HoleConfig.
  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, HoleInstaller& installer);

}  // namespace game
