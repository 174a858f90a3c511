// The extraction's tuning: how far a drag pulls a decayed tooth, how it wobbles, how fast the new
// tooth swings in. DeadToothInstaller binds the one DeadToothConfig. Data and its JSON reading
// only; the extraction itself lives in game/issues/extraction.
#pragma once

#include <memory>

#include "engine/di/container.h"
#include "game/base/config_reader.h"

namespace game {

// ---- The tuning (defaults are those of a newly created asset)

struct DeadToothConfig {
  float pullingSpeed = 0.33f;        // pulling progress per screen width of drag
  float pullingHeight = 0.75f;       // how far the tooth comes out of its socket at full pull
  float pullingShakeAmplitude = 4;   // wobble while pulled, degrees
  float pullingShakeFrequency = 60;  // radians per unit of pulling progress
  float idleShakeAmplitude = 1;      // wobble while waiting for the extractor, degrees
  float idleShakeFrequency = 6;      // radians per second
  float replaceAnimationSpeed = 1;   // replacement progress per second
};
void Read(ConfigReader& reader, DeadToothConfig& config);

// ---- The installer

class DeadToothInstaller : public engine::Installer {
 public:
  // The installer asset the main scene loads ("assets/extraction/dead_tooth_installer.json").
  static constexpr const char* kAsset = "extraction/dead_tooth_installer";

  std::shared_ptr<DeadToothConfig> configControl;

  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, DeadToothInstaller& installer);

}  // namespace game
