#include "game/config/decay_config.h"

#include "game/config/feature_flags.h"
#include "game/config/features_list_config.h"
#include "game/config/material_config.h"

namespace game {

void Read(ConfigReader& r, DecayConfig& c) {
  std::vector<MaterialConfig> materials;
  r.Array("plaqueMaterials", materials);
  c.plaqueMaterials.clear();
  for (const MaterialConfig& material : materials) c.plaqueMaterials.push_back(MakeMaterial(material));
  r.Field("fragmentHealthPointsMin", c.fragmentHealthPointsMin, AtLeast{0});
  r.Field("fragmentHealthPointsMax", c.fragmentHealthPointsMax, AtLeast{0});
  if (c.fragmentHealthPointsMax < c.fragmentHealthPointsMin)
    r.Fail("fragmentHealthPointsMax", "must not be below fragmentHealthPointsMin");
  r.Field("fragmentRotateOnHitAmount", c.fragmentRotateOnHitAmount, AtLeast{0});
  r.Field("fragmentJumpAwayForwardForce", c.fragmentJumpAwayForwardForce, AtLeast{0});
  r.Field("fragmentJumpAwaySidesForce", c.fragmentJumpAwaySidesForce, AtLeast{0});
  r.Field("fragmentJumpAwayRotationForce", c.fragmentJumpAwayRotationForce, AtLeast{0});
  // Above 1 no plaque could ever finish.
  r.Field("requiredProcentageClean", c.requiredProcentageClean, Range{0, 1});
  r.Field("preshateredProbabilty", c.preshateredProbabilty, Range{0, 1});
  r.Field("preshateredDistance", c.preshateredDistance, AtLeast{0});
}

void DecayInstaller::InstallBindings(engine::Container& container) {
  container.BindInstance<DecayConfig>(Choose(IsFeatureEnabled(*featuresConfig, kFeature)));
}

void Read(ConfigReader& r, DecayInstaller& installer) {
  r.Field("featuresConfig", installer.featuresConfig, Required{});
  r.Field("configControl", installer.configControl, Required{});
  r.Field("configHealth", installer.configHealth, Required{});
}

}  // namespace game
