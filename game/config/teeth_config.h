// How far the teeth of a stage are displaced, turned and rescaled at full distortion, and which
// teeth never take part in the issue system; with the installer that binds it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/di/container.h"
#include "game/base/config_reader.h"

namespace game {

struct TeethConfig {
  float maxDisplacementX = 0;  // local units
  float maxDisplacementY = 0;
  float maxDisplacementZ = 0;
  float maxDistortionX = 0;  // degrees
  float maxDistortionY = 0;
  float maxDistortionZ = 0;
  float minDisproportion = -0.05f;  // relative scale change
  float maxDisproportion = 0.05f;
  std::vector<std::int32_t> pyxDisabledTeeth;
};
void Read(ConfigReader& reader, TeethConfig& config);

class TeethInstaller : public engine::Installer {
 public:
  static constexpr const char* kAsset = "teeth/teeth_installer";

  std::shared_ptr<TeethConfig> config;
  // Binds `config` as the single TeethConfig.
  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, TeethInstaller& installer);

}  // namespace game
