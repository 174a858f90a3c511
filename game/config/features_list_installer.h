// Binds the feature list as the single FeaturesListConfig that every feature question reads.
#pragma once

#include <memory>

#include "engine/di/container.h"
#include "game/base/config_reader.h"
#include "game/config/features_list_config.h"

namespace game {

class FeaturesListInstaller : public engine::Installer {
 public:
  static constexpr const char* kAsset = "features/features_list_installer";

  std::shared_ptr<FeaturesListConfig> config;
  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, FeaturesListInstaller& installer);

}  // namespace game
