#include "game/config/stress_config.h"

#include <algorithm>
#include <array>

namespace game {

std::span<const EnumName<StressEmojiFace>> EnumNames(StressEmojiFace) {
  static constexpr std::array<EnumName<StressEmojiFace>, 3> kNames{{
      {"Calm", StressEmojiFace::Calm},
      {"Uneasy", StressEmojiFace::Uneasy},
      {"Panicked", StressEmojiFace::Panicked},
  }};
  return kNames;
}

bool StressConfig::CanStressDuring(ToothIssueDefinition stage) const {
  return stage != ToothIssueDefinition::None &&
         std::find(issuesWithNoStress.begin(), issuesWithNoStress.end(), stage) == issuesWithNoStress.end();
}

void Read(ConfigReader& r, StressConfig& c) {
  r.Field("stressIncreaseSpeed", c.stressIncreaseSpeed, AtLeast{0});
  r.Field("stressDecreaseSpeed", c.stressDecreaseSpeed, AtLeast{0});
  // A limit of 0 would fail every stage on its first frame.
  r.Field("stressLimit", c.stressLimit, AtLeast{0.001});
  r.Field("stressDecreseWaitTime", c.stressDecreseWaitTime, AtLeast{0});
  r.Field("lowStressColor", c.lowStressColor);
  r.Field("highStressColor", c.highStressColor);
  r.Field("smallStressEmoji", c.smallStressEmojiFace);
  r.Field("smallStressValue", c.smallStressValue);
  r.Field("mediumStressEmoji", c.mediumStressEmojiFace);
  r.Field("mediumStressValue", c.mediumStressValue);
  r.Field("highStressEmoji", c.highStressEmojiFace);
  r.Field("stressAlertValue", c.stressAlertValue);
  r.Field("issuesWithNoStress", c.issuesWithNoStress);
}

void StressInstaller::InstallBindings(engine::Container& container) { container.BindInstance<StressConfig>(config); }

void Read(ConfigReader& r, StressInstaller& installer) { r.Field("config", installer.config, Required{}); }

}  // namespace game
