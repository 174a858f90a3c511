/*
 * Reads the installer's required feature list and hands that shared pointer to the container for
 * binding.
 */
#include "game/config/features_list_installer.h"

namespace game {

void FeaturesListInstaller::InstallBindings(engine::Container& container) { container.BindInstance(config); }

void Read(ConfigReader& reader, FeaturesListInstaller& installer) {
  reader.Field("config", installer.config, Required{});
}

}  // namespace game
