/*
 * Reads the interstitial delay, with a range of 0 to 60, and binds the loaded config as the
 * container's AdsConfig.
 */
#include "game/config/ads_config.h"

namespace game {

void Read(ConfigReader& r, AdsConfig& c) {
  r.Field("interstitialsDelayInSeconds", c.interstitialsDelayInSeconds, Range{0, 60});
}

void AdsInstaller::InstallBindings(engine::Container& container) { container.BindInstance<AdsConfig>(config); }

void Read(ConfigReader& r, AdsInstaller& installer) { r.Field("config", installer.config, Required{}); }

}  // namespace game
