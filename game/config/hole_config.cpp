#include "game/config/hole_config.h"

namespace game {

void Read(ConfigReader& r, HoleConfig& c) {
  // 0 would leave a cavity that can never finish; above 20 a touch of one frame does it all.
  r.Field("cleanSpeed", c.cleanSpeed, Range{0.01, 20});
  r.Field("fillSpeed", c.fillSpeed, Range{0.01, 20});
  r.Field("insideBrokenColor", c.insideBrokenColor);
  r.Field("insideCleanedColor", c.insideCleanedColor);
}

void HoleInstaller::InstallBindings(engine::Container& container) { container.BindInstance(configControl); }

void Read(ConfigReader& r, HoleInstaller& installer) { r.Field("configControl", installer.configControl, Required{}); }

}  // namespace game
