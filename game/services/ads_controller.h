// When interstitials come: between two cleaning stages of a stage, and a few seconds of game time
// after a stage ends ("Post-Level" after a win, "Fail" after a loss), never after a skip and never
// while the "Ads_Disabled" switch is 1. Without the interstitials service it shows nothing.
#pragma once

#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"
#include "game/config/ads_config.h"

namespace game {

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
