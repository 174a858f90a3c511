#include "game/config/sharpening_config.h"

#include "game/config/material_config.h"

namespace game {

void Read(ConfigReader& r, SharpeningConfig& c) {
  // Speeds in world units per second and spin in radians per second for a fragment that flies off.
  r.Field("fragmentJumpAwayForwardForce", c.fragmentJumpAwayForwardForce, Range{0, 50});
  r.Field("fragmentJumpAwaySidesForce", c.fragmentJumpAwaySidesForce, Range{0, 50});
  r.Field("fragmentJumpAwayRotationForce", c.fragmentJumpAwayRotationForce, Range{0, 100});
  // Seconds of contact; 0 would knock a fragment off at its first touch, which is allowed.
  r.Field("toBeRemovedFragmentHealth", c.toBeRemovedFragmentHealth, Range{0, 5});
  r.Field("toStayFragmentHealth", c.toStayFragmentHealth, Range{0, 5});
  r.Field("acceptedLeftoverFragmentsAmount", c.acceptedLeftoverFragmentsAmount, Range{0, 1000});
  // Above 1 proper fragments would grow and be easier to hit than the excess.
  r.Field("stayingFragmentsColliderSize", c.stayingFragmentsColliderSize, Range{0.05, 1});
  MaterialConfig blinking;
  r.Field("fragmentBlinkingMaterial", blinking, Required{});
  c.fragmentBlinkingMaterial = MakeMaterial(blinking);
  r.Field("materialBlinkColor1", c.materialBlinkColor1);
  r.Field("materialBlinkColor2", c.materialBlinkColor2);
  r.Field("blinkingFrequency", c.blinkingFrequency, Range{0, 100});
}

void SharpeningInstaller::InstallBindings(engine::Container& container) { container.BindInstance(config); }

void Read(ConfigReader& r, SharpeningInstaller& installer) { r.Field("config", installer.config, Required{}); }

}  // namespace game
