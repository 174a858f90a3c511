// When interstitials come: between two cleaning stages of a stage, and a few seconds of game time
// after a stage ends ("Post-Level" after a win, "Fail" after a loss), never after a skip and never
// while the "Ads_Disabled" switch is 1. Without the interstitials service it shows nothing.
#pragma once

#include <memory>

#include "engine/di/container.h"
#include "engine/scene/component.h"
#include "game/base/config_reader.h"
#include "game/base/tooth_issue_definition.h"

namespace game {

struct AdsConfig {
  float interstitialsDelayInSeconds = 3;  // game seconds between the end of a stage and its interstitial
};
void Read(ConfigReader& reader, AdsConfig& config);

class AdsInstaller : public engine::Installer {
 public:
  // The installer asset the main scene loads ("assets/ads/ads_installer.json").
  static constexpr const char* kAsset = "ads/ads_installer";

  std::shared_ptr<AdsConfig> config;

  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, AdsInstaller& installer);

class AdsController : public engine::Component {
 public:
  // A testers' switch, never written by the game.
  static constexpr const char* kAdsDisabledKey = "Ads_Disabled";

  void Awake() override;

 private:
  void OnStageStarted();
  void OnStageFinished(bool success, bool didSkip);
  void OnCleaningStageEnded(ToothIssueDefinition current, ToothIssueDefinition previous);
  void OnSkipLevelRequested();
  engine::Routine ShowAfterStage(bool success);

  AdsConfig _config;
  bool _usedSkipTage = false;  // the player asked to skip the current stage
};

}  // namespace game
