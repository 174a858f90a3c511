/*
 * Reads the tuning of the extraction's pull, wobble and tooth replacement, and binds the config
 * found under "configControl".
 */
#include "game/config/dead_tooth_config.h"

namespace game {

void Read(ConfigReader& r, DeadToothConfig& c) {
  // At 0 no drag could ever pull the tooth.
  r.Field("pullingSpeed", c.pullingSpeed, Range{0.01, 10});
  r.Field("pullingHeight", c.pullingHeight, Range{0, 5});
  r.Field("pullingShakeAmplitude", c.pullingShakeAmplitude, Range{0, 45});
  // Counted per unit of pulling progress, not per second: the default 60 gives about 9.5 wobbles
  // over a full pull, however slow the drag.
  r.Field("pullingShakeFrequency", c.pullingShakeFrequency, Range{0, 1000});
  r.Field("idleShakeAmplitude", c.idleShakeAmplitude, Range{0, 45});
  r.Field("idleShakeFrequency", c.idleShakeFrequency, Range{0, 100});
  // At 0 the new tooth would never come.
  r.Field("replaceAnimationSpeed", c.replaceAnimationSpeed, Range{0.01, 20});
}

void DeadToothInstaller::InstallBindings(engine::Container& container) {
  container.BindInstance<DeadToothConfig>(configControl);
}

void Read(ConfigReader& r, DeadToothInstaller& installer) {
  r.Field("configControl", installer.configControl, Required{});
}

}  // namespace game
