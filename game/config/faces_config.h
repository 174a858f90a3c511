// How much the client's jaw and neck move with stress, and the installer that binds one of two
// tunings by the "no_face_movement" feature.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "game/base/config_reader.h"
#include "game/config/features_list_config.h"

namespace game {

struct FacesConfig {
  std::vector<std::string> faces;             // face templates; not read by the game
  float maxJawPositionChangeHorizontal = 1;   // degrees at full stress
  float maxJawPositionChangeVertical = 1;     // degrees at full stress
  float maxNeckRotationChangeHorizontal = 1;  // degrees at full stress
  float maxNeckRotationChangeVertical = 1;    // degrees at full stress
};
void Read(ConfigReader& reader, FacesConfig& config);

class FacesInstaller : public engine::Installer {
 public:
  static constexpr const char* kAsset = "faces/faces_installer";
  static constexpr const char* kFeature = "no_face_movement";

  std::shared_ptr<FeaturesListConfig> featuresConfig;
  std::shared_ptr<FacesConfig> config;
  std::shared_ptr<FacesConfig> configNoMovement;

  // Binds configNoMovement when "no_face_movement" is enabled, config otherwise.
  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, FacesInstaller& installer);

}  // namespace game
