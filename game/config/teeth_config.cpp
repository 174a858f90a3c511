#include "game/config/teeth_config.h"

#include "game/base/tooth_issue_definition.h"

namespace game {

namespace {

// Teeth are about a quarter unit wide and stand as far apart: a shift beyond a tenth pushes them
// into each other or off the arc the tool's tip follows.
constexpr Range kDisplacement{0, 0.1};
constexpr Range kTurnDegrees{0, 45};
// Teeth at most half again as large or half as small.
constexpr Range kDisproportion{-0.5, 0.5};

}  // namespace

void Read(ConfigReader& reader, TeethConfig& config) {
  reader.Field("maxDisplacementX", config.maxDisplacementX, kDisplacement);
  reader.Field("maxDisplacementY", config.maxDisplacementY, kDisplacement);
  reader.Field("maxDisplacementZ", config.maxDisplacementZ, kDisplacement);
  reader.Field("maxDistortionX", config.maxDistortionX, kTurnDegrees);
  reader.Field("maxDistortionY", config.maxDistortionY, kTurnDegrees);
  reader.Field("maxDistortionZ", config.maxDistortionZ, kTurnDegrees);
  reader.Field("minDisproportion", config.minDisproportion, kDisproportion);
  reader.Field("maxDisproportion", config.maxDisproportion, kDisproportion);
  if (config.maxDisproportion < config.minDisproportion)
    reader.Fail("maxDisproportion", "must not be below minDisproportion");
  reader.Field("pyxDisabledTeeth", config.pyxDisabledTeeth, kToothId);
}

void TeethInstaller::InstallBindings(engine::Container& container) { container.BindInstance(config); }

void Read(ConfigReader& reader, TeethInstaller& installer) { reader.Field("config", installer.config, Required{}); }

}  // namespace game
