// The advertising tuning: how long after a stage ends its interstitial comes. The AdsInstaller
// binds the one AdsConfig; the behaviour lives in game/services (AdsController).
#pragma once

#include <memory>

#include "engine/di/container.h"
#include "game/base/config_reader.h"

namespace game {

struct AdsConfig {
  float interstitialsDelayInSeconds = 3;  // game seconds between the end of a stage and its interstitial
};
void Read(ConfigReader& reader, AdsConfig& config);

class AdsInstaller : public engine::Installer {
 public:
  // The installer asset the main scene loads ("assets/ads/ads_installer.json").
  static constexpr const char* kAsset = "ads/ads_installer";

  std::shared_ptr<AdsConfig> config;

  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, AdsInstaller& installer);

}  // namespace game
