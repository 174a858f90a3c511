// The vibration tuning: which pattern each moment of the work plays and how often the repeating
// ones may. The HapticFeedbackInstaller binds the one HapticFeedbackConfig. Data and its JSON
// reading only; the behaviour is HapticFeedbackController's (game/audio).
#pragma once

#include <memory>
#include <span>

#include "engine/di/container.h"
#include "engine/platform/vibration.h"
#include "game/base/config_reader.h"

namespace engine {
// Patterns are read by name ("MediumImpact") or by their number (0 to 7).
std::span<const game::EnumName<HapticPattern>> EnumNames(HapticPattern);
}  // namespace engine

namespace game {

using engine::HapticPattern;

// ---- The tuning (defaults are those of a newly created asset)

struct HapticFeedbackConfig {
  float plaqueFrequency = 0.1f;  // shortest gap between two plaque pulses, seconds
  HapticPattern plaqueFragmentRemoved = HapticPattern::Selection;
  float holeFrequency = 0.1f;  // cavity progress change needed for the next cavity pulse
  HapticPattern holeProgressed = HapticPattern::Selection;
  float decayToothHapticsFrequency = 0.1f;  // extraction progress between two extraction pulses
  HapticPattern decayRemovingStarted = HapticPattern::Selection;
  HapticPattern toothFixed = HapticPattern::Selection;
  HapticPattern bracesBasePlaced = HapticPattern::MediumImpact;
  HapticPattern engravingGemAttached = HapticPattern::MediumImpact;
  float goldernGrillHapticsFrequency = 0.1f;  // shortest gap between two grill pulses, seconds
  HapticPattern goldernGrillsProgressed = HapticPattern::MediumImpact;
  HapticPattern sharpeningPeelingRight = HapticPattern::MediumImpact;  // an excess piece came off
  HapticPattern sharpeningPeelingWrong = HapticPattern::HeavyImpact;   // a piece that should stay came off
};
void Read(ConfigReader& reader, HapticFeedbackConfig& config);

// ---- The installer: binds its one config

class HapticFeedbackInstaller : public engine::Installer {
 public:
  // The installer asset the main scene loads ("assets/haptics/haptic_feedback_installer.json").
  static constexpr const char* kAsset = "haptics/haptic_feedback_installer";

  std::shared_ptr<HapticFeedbackConfig> config;

  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, HapticFeedbackInstaller& installer);

}  // namespace game
