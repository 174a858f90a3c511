/*
 * Reads the braces' tuning, each number with its own range, and binds the config the installer
 * requires.
 */
#include "game/config/braces_config.h"

namespace game {

void Read(ConfigReader& r, BracesConfig& c) {
  // 0 would leave the inserter swinging for ever, locked.
  r.Field("toolSwapAnimationSpeed", c.toolSwapAnimationSpeed, Range{0.1, 50});
  r.Field("toolSwapAnimationDistance", c.toolSwapAnimationDistance, Range{0, 20});
  // In radians per second: the default 3 gives a cycle of about 2.1 seconds, the limit of 100
  // about 16 cycles a second.
  r.Field("blinkingFrequency", c.blinkingFrequency, Range{0, 100});
  r.Field("lerpBackSpeed", c.lerpBackSpeed, Range{0, 50});
}

void BracesInstaller::InstallBindings(engine::Container& container) { container.BindInstance(config); }

void Read(ConfigReader& r, BracesInstaller& installer) { r.Field("config", installer.config, Required{}); }

}  // namespace game
