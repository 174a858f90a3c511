// The client's stress tuning: how fast stress rises and falls, where the stage fails, how the bar,
// the emoji face and the alert show it, and which cleaning stages cause no stress. The
// StressInstaller binds the one StressConfig. Data and its JSON reading only; the behaviour lives
// in game/client (StressController and the stress widgets).
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/di/container.h"
#include "engine/render/image.h"
#include "game/base/config_reader.h"
#include "game/base/tooth_issue_definition.h"

namespace game {

// ---- The emoji faces the game draws in code; the config names one per stress band

enum class StressEmojiFace { Calm, Uneasy, Panicked };
std::span<const EnumName<StressEmojiFace>> EnumNames(StressEmojiFace);

// ---- The tuning (defaults are those of a newly created asset)

struct StressConfig {
  float stressIncreaseSpeed = 0.2f;                        // per second while a tool works, times the stage's stress
  float stressDecreaseSpeed = 0.5f;                        // per second while nothing works
  float stressLimit = 1.1f;                                // the level at which the stage fails
  float stressDecreseWaitTime = 0.5f;                      // seconds after work stops before the level falls
  engine::Color lowStressColor = engine::Color::Clear();   // bar colour at level 0
  engine::Color highStressColor = engine::Color::Clear();  // bar colour at level 1
  // Faces: the file names a face, the content paints its sprite before the first stage.
  StressEmojiFace smallStressEmojiFace = StressEmojiFace::Calm;
  std::shared_ptr<const engine::Sprite> smallStressEmoji;
  float smallStressValue = 0;  // inclusive upper bound of the small-stress face
  StressEmojiFace mediumStressEmojiFace = StressEmojiFace::Uneasy;
  std::shared_ptr<const engine::Sprite> mediumStressEmoji;
  float mediumStressValue = 0;  // inclusive upper bound of the medium-stress face
  StressEmojiFace highStressEmojiFace = StressEmojiFace::Panicked;
  std::shared_ptr<const engine::Sprite> highStressEmoji;
  float stressAlertValue = 0.8f;                         // the alert blinks from this level up
  std::vector<ToothIssueDefinition> issuesWithNoStress;  // cleaning stages during which stress only falls

  // True when the cleaning stage `stage` may raise stress (not None, not listed as stress-free).
  bool CanStressDuring(ToothIssueDefinition stage) const;
};
void Read(ConfigReader& reader, StressConfig& config);

// ---- The installer: binds its one config

class StressInstaller : public engine::Installer {
 public:
  // The installer asset the main scene loads ("assets/stress/stress_installer.json").
  static constexpr const char* kAsset = "stress/stress_installer";

  std::shared_ptr<StressConfig> config;

  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, StressInstaller& installer);

}  // namespace game
