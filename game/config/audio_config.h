// The sound tuning: which clip every game event plays (SFXConfig) and the background theme
// (MusicConfig), each bound by its installer. Clips are named in the JSON and found in the clip
// library when the asset loads, so a name no sound answers to stops loading at its field.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/di/container.h"
#include "game/base/config_reader.h"

namespace game {

using Clip = std::shared_ptr<const engine::AudioClip>;

// ---- The sound effects (defaults are those of a newly created asset: no clips)

struct SFXConfig {
  // Issues - Single: one of each list, picked at random
  std::vector<Clip> plaquePeeled;      // a plaque fragment comes off
  std::vector<Clip> braceletAttached;  // a bracket is attached, an extraction grips a tooth
  std::vector<Clip> gemAttached;       // a gem lands
  std::vector<Clip> decayPulling;      // every step of an extraction's progress
  // Issues - Loops
  Clip foamLoop;   // while a cavity is worked
  Clip drillLoop;  // while plaque or shaping fragments come off
  Clip paintLoop;  // while grill pieces are sprayed
  // Tools (played by no component yet; optional)
  Clip drillWorking, fillerWorking, extractorWorking, goldenerWorking, bracesInserterWorking, engraverWorking,
      sharpenerWarking;
  // Teeth
  Clip toothFixed;
  // UI
  Clip tapPositive;
  Clip tapNegative;
  Clip patientChanging;
  Clip stageSuccess;
  Clip stageFailed;  // a stage lost
  Clip shopPurchase;
  Clip rouletteJump;
  Clip skinUnlocked;
  Clip goldEarned;  // coins paid for a fix
};
void Read(ConfigReader& reader, SFXConfig& config);

class SFXInstaller : public engine::Installer {
 public:
  static constexpr const char* kAsset = "audio/sfx_installer";

  std::shared_ptr<SFXConfig> config;

  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, SFXInstaller& installer);

// ---- The music

struct MusicConfig {
  Clip theme;
  float volume = 0.5f;  // the music player's volume, set under the effects
};
void Read(ConfigReader& reader, MusicConfig& config);

class MusicInstaller : public engine::Installer {
 public:
  static constexpr const char* kAsset = "audio/music_installer";

  std::shared_ptr<MusicConfig> config;

  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, MusicInstaller& installer);

}  // namespace game
