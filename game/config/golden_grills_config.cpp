#include "game/config/golden_grills_config.h"

namespace game {

void Read(ConfigReader& r, GoldenGrillsConfig& c) {
  // Local units of the grill's view; a tooth is about a quarter unit wide.
  r.Field("flyInDistance", c.flyInDistance, Range{0, 5});
  r.Field("flySpeed", c.flySpeed, Range{0, 100});
  r.Field("growSpeed", c.growSpeed, Range{0, 100});
  r.Field("rotateSpeed", c.rotateSpeed, Range{0, 100});
  r.Field("replaceToothTimer", c.replaceToothTimer, Range{0, 10});
  // Above 1 no grill could ever finish.
  r.Field("requiredProcentagePainted", c.requiredProcentagePainted, Range{0, 1});
  r.Field("blinkWhiteColor", c.blinkWhiteColor);
  r.Field("blinkBlueColor", c.blinkBlueColor);
  r.Field("blinkFrequency", c.blinkFrequency, Range{0, 100});
}

void GoldenGrillsInstaller::InstallBindings(engine::Container& container) {
  container.BindInstance<GoldenGrillsConfig>(config);
}

void Read(ConfigReader& r, GoldenGrillsInstaller& installer) { r.Field("config", installer.config, Required{}); }

}  // namespace game
