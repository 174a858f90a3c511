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
  // Levels per second; at 2 the bar of the most anxious client fills in half a second.
  r.Field("stressIncreaseSpeed", c.stressIncreaseSpeed, Range{0, 2});
  r.Field("stressDecreaseSpeed", c.stressDecreaseSpeed, Range{0, 10});
  // The bar and the faces see the level within 0 to 1: a limit far below fails a stage on its first touches, one far
  // above never comes.
  r.Field("stressLimit", c.stressLimit, Range{0.5, 3});
  // The most anxious client (a stage stress of 1) must bear a few seconds of work on end.
  constexpr float kShortestBearableWork = 2;
  if (c.stressIncreaseSpeed * kShortestBearableWork > c.stressLimit)
    r.Fail("stressLimit",
           "a client at full stage stress would reach it in less than 2 s of work; raise it or lower "
           "stressIncreaseSpeed");
  r.Field("stressDecreseWaitTime", c.stressDecreseWaitTime, Range{0, 10});
  r.Field("lowStressColor", c.lowStressColor);
  r.Field("highStressColor", c.highStressColor);
  r.Field("smallStressEmoji", c.smallStressEmojiFace);
  r.Field("smallStressValue", c.smallStressValue, Range{0, 1});
  r.Field("mediumStressEmoji", c.mediumStressEmojiFace);
  r.Field("mediumStressValue", c.mediumStressValue, Range{0, 1});
  if (c.mediumStressValue < c.smallStressValue) r.Fail("mediumStressValue", "must not be below smallStressValue");
  r.Field("highStressEmoji", c.highStressEmojiFace);
  r.Field("stressAlertValue", c.stressAlertValue, Range{0, 1});
  if (c.stressAlertValue > c.stressLimit) r.Fail("stressAlertValue", "must not be above stressLimit");
  r.Field("issuesWithNoStress", c.issuesWithNoStress);
}

void StressInstaller::InstallBindings(engine::Container& container) { container.BindInstance<StressConfig>(config); }

void Read(ConfigReader& r, StressInstaller& installer) { r.Field("config", installer.config, Required{}); }

}  // namespace game
