/*
 * Reads the installer's feature list and its two stress tunings, then gives the container one of
 * the tunings. The feature is asked while InstallBindings runs, so switching it afterwards does
 * not change the pointer already bound.
 */
#include "game/config/faces_config.h"

#include "game/config/client_config.h"
#include "game/config/feature_flags.h"

namespace game {

void Read(ConfigReader& reader, FacesConfig& config) {
  // Degrees at full stress: a shake; at 10 the front teeth already swing half a unit away from the tool.
  constexpr Range kShakeDegrees{0, 10};
  reader.Field("faces", config.faces, TemplateRef{kFaceTemplate});
  reader.Field("maxJawPositionChangeHorizontal", config.maxJawPositionChangeHorizontal, kShakeDegrees);
  reader.Field("maxJawPositionChangeVertical", config.maxJawPositionChangeVertical, kShakeDegrees);
  reader.Field("maxNeckRotationChangeHorizontal", config.maxNeckRotationChangeHorizontal, kShakeDegrees);
  reader.Field("maxNeckRotationChangeVertical", config.maxNeckRotationChangeVertical, kShakeDegrees);
}

void FacesInstaller::InstallBindings(engine::Container& container) {
  // Both branches are shared_ptr<FacesConfig>, so either tuning is bound under the same type.
  // featuresConfig is dereferenced here, which relies on Read marking it Required.
  container.BindInstance(IsFeatureEnabled(*featuresConfig, kFeature) ? configNoMovement : config);
}

void Read(ConfigReader& reader, FacesInstaller& installer) {
  reader.Field("featuresConfig", installer.featuresConfig, Required{});
  reader.Field("config", installer.config, Required{});
  reader.Field("configNoMovement", installer.configNoMovement, Required{});
}

}  // namespace game
