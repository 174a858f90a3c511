#include "game/config/faces_config.h"

#include "game/config/feature_flags.h"

namespace game {

void Read(ConfigReader& reader, FacesConfig& config) {
  reader.Field("faces", config.faces, TemplateRef{});
  reader.Field("maxJawPositionChangeHorizontal", config.maxJawPositionChangeHorizontal);
  reader.Field("maxJawPositionChangeVertical", config.maxJawPositionChangeVertical);
  reader.Field("maxNeckRotationChangeHorizontal", config.maxNeckRotationChangeHorizontal);
  reader.Field("maxNeckRotationChangeVertical", config.maxNeckRotationChangeVertical);
}

void FacesInstaller::InstallBindings(engine::Container& container) {
  container.BindInstance(IsFeatureEnabled(*featuresConfig, kFeature) ? configNoMovement : config);
}

void Read(ConfigReader& reader, FacesInstaller& installer) {
  reader.Field("featuresConfig", installer.featuresConfig, Required{});
  reader.Field("config", installer.config, Required{});
  reader.Field("configNoMovement", installer.configNoMovement, Required{});
}

}  // namespace game
