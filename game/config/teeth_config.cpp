#include "game/config/teeth_config.h"

namespace game {

void Read(ConfigReader& reader, TeethConfig& config) {
  reader.Field("maxDisplacementX", config.maxDisplacementX);
  reader.Field("maxDisplacementY", config.maxDisplacementY);
  reader.Field("maxDisplacementZ", config.maxDisplacementZ);
  reader.Field("maxDistortionX", config.maxDistortionX);
  reader.Field("maxDistortionY", config.maxDistortionY);
  reader.Field("maxDistortionZ", config.maxDistortionZ);
  reader.Field("minDisproportion", config.minDisproportion);
  reader.Field("maxDisproportion", config.maxDisproportion);
  reader.Field("pyxDisabledTeeth", config.pyxDisabledTeeth);
  if (config.minDisproportion <= -1 || config.maxDisproportion <= -1)
    reader.Fail(config.minDisproportion <= -1 ? "minDisproportion" : "maxDisproportion",
                "a disproportion of -1 or less would shrink a tooth to nothing");
}

void TeethInstaller::InstallBindings(engine::Container& container) { container.BindInstance(config); }

void Read(ConfigReader& reader, TeethInstaller& installer) { reader.Field("config", installer.config, Required{}); }

}  // namespace game
