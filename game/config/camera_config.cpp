#include "game/config/camera_config.h"

#include "game/config/feature_flags.h"

namespace game {

void Read(ConfigReader& r, CameraConfig& c) {
  r.Field("maxYaw", c.maxYaw, Range{0, 180});
  r.Field("defaultFOV", c.defaultFOV, Range{1, 179});
  r.Field("focusedFOV", c.focusedFOV, Range{1, 179});
  r.Field("FOVChangeSpeed", c.FOVChangeSpeed, AtLeast{0});
  r.Field("edgeMoveDistance", c.edgeMoveDistance, Range{0, 0.5});
  r.Field("edgeSpeedMultiplier", c.edgeSpeedMultiplier, AtLeast{0});
  r.Field("lerpSpeed", c.lerpSpeed, AtLeast{0});
}

void CameraInstaller::InstallBindings(engine::Container& container) {
  container.BindInstance<CameraConfig>(Choose(IsFeatureEnabled(*featuresConfig, kFeature)));
}

void Read(ConfigReader& r, CameraInstaller& installer) {
  r.Field("featuresConfig", installer.featuresConfig, Required{});
  r.Field("config", installer.config, Required{});
  r.Field("configZoom", installer.configZoom, Required{});
}

}  // namespace game
