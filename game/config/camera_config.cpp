/*
 * Reads two camera tunings and binds one of them. Both are required whatever the feature's state,
 * because the choice is made only in InstallBindings, which asks the feature list and passes the
 * answer to Choose.
 */
#include "game/config/camera_config.h"

#include "game/config/feature_flags.h"

namespace game {

void Read(ConfigReader& r, CameraConfig& c) {
  // Turned further than 90 degrees the camera would look past the side of the face.
  r.Field("maxYaw", c.maxYaw, Range{0, 90});
  r.Field("defaultFOV", c.defaultFOV, Range{10, 120});
  r.Field("focusedFOV", c.focusedFOV, Range{10, 120});
  r.Field("FOVChangeSpeed", c.FOVChangeSpeed, Range{0, 100});
  // A share of the screen width: at 0.5 a zone reaches from its edge to the middle of the screen.
  r.Field("edgeMoveDistance", c.edgeMoveDistance, Range{0, 0.5});
  r.Field("edgeSpeedMultiplier", c.edgeSpeedMultiplier, Range{0, 10});
  r.Field("lerpSpeed", c.lerpSpeed, Range{0, 100});
  r.Field("studioDistance", c.studioDistance, Range{0, 50});
  r.Field("shotLerpSpeed", c.shotLerpSpeed, Range{0, 100});
  r.Field("finishHoldTime", c.finishHoldTime, Range{0, 10});
}

void CameraInstaller::InstallBindings(engine::Container& container) {
  // Needs featuresConfig to be set, which is why Read requires it.
  container.BindInstance<CameraConfig>(Choose(IsFeatureEnabled(*featuresConfig, kFeature)));
}

void Read(ConfigReader& r, CameraInstaller& installer) {
  r.Field("featuresConfig", installer.featuresConfig, Required{});
  r.Field("config", installer.config, Required{});
  r.Field("configZoom", installer.configZoom, Required{});
}

}  // namespace game
