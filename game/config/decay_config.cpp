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
  // Seconds of contact per fragment: a plaque has dozens, and the client's stress rises meanwhile.
  r.Field("fragmentHealthPointsMin", c.fragmentHealthPointsMin, Range{0, 5});
  r.Field("fragmentHealthPointsMax", c.fragmentHealthPointsMax, Range{0, 5});
  if (c.fragmentHealthPointsMax < c.fragmentHealthPointsMin)
    r.Fail("fragmentHealthPointsMax", "must not be below fragmentHealthPointsMin");
  r.Field("fragmentRotateOnHitAmount", c.fragmentRotateOnHitAmount, Range{0, 90});
  // Speeds in world units per second and spin in radians per second for a fragment that flies off.
  r.Field("fragmentJumpAwayForwardForce", c.fragmentJumpAwayForwardForce, Range{0, 50});
  r.Field("fragmentJumpAwaySidesForce", c.fragmentJumpAwaySidesForce, Range{0, 50});
  r.Field("fragmentJumpAwayRotationForce", c.fragmentJumpAwayRotationForce, Range{0, 100});
  // Above 1 no plaque could ever finish.
  r.Field("requiredProcentageClean", c.requiredProcentageClean, Range{0, 1});
  r.Field("preshateredProbabilty", c.preshateredProbabilty, Range{0, 1});
  // World units; a tooth is about a quarter unit wide.
  r.Field("preshateredDistance", c.preshateredDistance, Range{0, 1});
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
