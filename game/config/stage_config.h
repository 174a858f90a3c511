// The configuration of one stage (its client, stress, teeth distortion, random issue counts per
// jaw and fixed issue placements) and the installer that binds the ordered list of stages.
// Field names are the stage files' own, `Plague` and `GoldenGrillsd` spellings included.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "game/base/config_reader.h"
#include "game/base/tooth_issue_definition.h"
#include "game/config/client_config.h"

namespace game {

// The gesture a teaching stage's animated hand shows for its tool; None shows no hand.
enum class TutorialGesture { None, Drag, Hold, Tap };
std::span<const EnumName<TutorialGesture>> EnumNames(TutorialGesture);

struct StageConfig {
  // General
  std::string pacientName = "Jennifer";
  std::shared_ptr<ClientConfig> client;
  bool bonusLevel = false;
  float stress = 0;                            // 0: the client never gets stressed
  float sharpeningTeethStressModifier = 0.3f;  // applied to stress during ShapeChange
  float teethDistortion = 0;

  // Top jaw: random counts drawn from [min, max)
  std::int32_t topPlagueMin = 0;
  std::int32_t topPlagueMax = 0;
  float topPlaqueAmount = 1;
  std::int32_t topCariesMin = 0;
  std::int32_t topCariesMax = 0;
  std::int32_t topDecayedMin = 0;
  std::int32_t topDecayedMax = 0;
  std::int32_t topGoldenGrillsMin = 0;
  std::int32_t topGoldenGrillsdMax = 0;

  // Bottom jaw
  std::int32_t botPlagueMin = 0;
  std::int32_t botPlagueMax = 0;
  float botPlaqueAmount = 1;
  std::int32_t botCariesMin = 0;
  std::int32_t botCariesMax = 0;
  std::int32_t botDecayedMin = 0;
  std::int32_t botDecayedMax = 0;
  std::int32_t botGoldenGrillsMin = 0;
  std::int32_t botGoldenGrillsdMax = 0;

  // Teaching: the hand that shows this gesture until the player first makes it
  TutorialGesture tutorialGesture = TutorialGesture::None;

  // Override teeth: placed before the random issues
  std::vector<ToothIssue> teethIssues;
};
void Read(ConfigReader& reader, StageConfig& config);
// How a stage reads in a channel trace: its client's name, bonus flag and stress.
std::string TraceValue(const StageConfig& config);

// The stages in order of play; never empty.
using StageList = std::vector<std::shared_ptr<StageConfig>>;

class StagesInstaller : public engine::Installer {
 public:
  static constexpr const char* kAsset = "stages/stages_installer";

  StageList stages_control;
  // Binds `stages_control` as the single StageList.
  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, StagesInstaller& installer);

}  // namespace game
