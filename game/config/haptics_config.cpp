/*
 * Reads the vibration tuning and binds it, and supplies the names by which patterns are written in
 * the asset. Time gaps and progress steps are checked against different ranges, although their
 * field names all end in Frequency.
 */
#include "game/config/haptics_config.h"

#include <array>

namespace engine {

// The unnamed parameter only picks the overload. The function sits in namespace engine, beside
// HapticPattern, so argument-dependent lookup can find it.
std::span<const game::EnumName<HapticPattern>> EnumNames(HapticPattern) {
  // Static storage keeps the returned span valid after the call. The size is written out: a new
  // pattern needs both a row and a larger count.
  static constexpr std::array<game::EnumName<HapticPattern>, 8> kNames{{
      {"Selection", HapticPattern::Selection},
      {"Success", HapticPattern::Success},
      {"Warning", HapticPattern::Warning},
      {"Failure", HapticPattern::Failure},
      {"LightImpact", HapticPattern::LightImpact},
      {"MediumImpact", HapticPattern::MediumImpact},
      {"HeavyImpact", HapticPattern::HeavyImpact},
      {"None", HapticPattern::None},
  }};
  return kNames;
}

}  // namespace engine

namespace game {

void Read(ConfigReader& r, HapticFeedbackConfig& c) {
  // Gaps in seconds: past a second the buzz no longer follows the work at all.
  constexpr Range kGap{0, 1};
  // Progress steps: 0 would pulse at every report, past a half there is hardly one pulse left.
  constexpr Range kStep{0.01, 0.5};
  r.Field("plaqueFrequency", c.plaqueFrequency, kGap);
  r.Field("plaqueFragmentRemoved", c.plaqueFragmentRemoved);
  // A step is a share of progress: at 0.1, a run from 0 to 1 has room for about ten pulses.
  r.Field("holeFrequency", c.holeFrequency, kStep);
  r.Field("holeProgressed", c.holeProgressed);
  r.Field("decayToothHapticsFrequency", c.decayToothHapticsFrequency, kStep);
  r.Field("decayRemovingStarted", c.decayRemovingStarted);
  r.Field("toothFixed", c.toothFixed);
  r.Field("bracesBasePlaced", c.bracesBasePlaced);
  r.Field("engravingGemAttached", c.engravingGemAttached);
  r.Field("goldernGrillHapticsFrequency", c.goldernGrillHapticsFrequency, kGap);
  r.Field("goldernGrillsProgressed", c.goldernGrillsProgressed);
  r.Field("sharpeningPeelingRight", c.sharpeningPeelingRight);
  r.Field("sharpeningPeelingWrong", c.sharpeningPeelingWrong);
}

void HapticFeedbackInstaller::InstallBindings(engine::Container& container) {
  container.BindInstance<HapticFeedbackConfig>(config);
}

void Read(ConfigReader& r, HapticFeedbackInstaller& installer) { r.Field("config", installer.config, Required{}); }

}  // namespace game
