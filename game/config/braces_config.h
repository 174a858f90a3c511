// The braces' tuning: the inserter's swing after each attachment, the ghost bracket's blink and how
// fast braced teeth straighten once the work is over; with the installer that binds it. Data and
// its JSON reading only; the braces themselves live in game/issues/braces.
#pragma once

#include <memory>

#include "engine/di/container.h"
#include "game/base/config_reader.h"

namespace game {

// ---- The tuning (defaults are those of a newly created asset)

struct BracesConfig {
  float toolSwapAnimationSpeed = 2;     // swing progress per second after an attachment
  float toolSwapAnimationDistance = 5;  // largest swing offset along each swing axis, local units
  float blinkingFrequency = 3;          // ghost bracket blink, radians per second
  float lerpBackSpeed = 0.25f;          // rate at which a braced tooth returns to its starting pose
};
void Read(ConfigReader& reader, BracesConfig& config);

// ---- The installer

class BracesInstaller : public engine::Installer {
 public:
  static constexpr const char* kAsset = "braces/braces_installer";

  std::shared_ptr<BracesConfig> config;
  // Binds `config` as the single BracesConfig.
  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, BracesInstaller& installer);

}  // namespace game
