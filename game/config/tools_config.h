// The tools' tuning: one ToolsConfig per tool (speeds, bounds, tip depths, contact growth, head
// turning), gathered in a ToolsSetConfig, of which the ToolsInstaller binds one of two sets by the
// "faster_tools" feature. Data and its JSON reading only; the tools themselves live in game/tools.
#pragma once

#include <memory>

#include "engine/di/container.h"
#include "game/base/config_reader.h"
#include "game/base/tooth_issue_definition.h"

namespace game {

struct FeaturesListConfig;

// ---- One tool's tuning (defaults are those of a newly created asset)

struct ToolsConfig {
  float toolActivationTime = 1;  // seconds the finger stays down before activation with the circle on; 0: none
  float movementSpeedInactiveHorizontal = 130;
  float movementSpeedInactiveVertical = 6;
  float movementSpeedActiveHorizontal = 90;
  float movementSpeedActiveVertical = 5.5f;
  float movementInertiaDragAmount = 10;  // how fast the glide after release dies away
  float horizontalBounds = 40;           // degrees of yaw either side of the centre
  float verticalBounds = 1.5f;
  float topTeethToolDistance = -2.7f;  // tip depth over the top jaw
  float botTeethToolDistance = -2.2f;  // tip depth over the bottom jaw
  float workingRadius = 0.075f;
  float workingRadiusGrowAmount = 2;
  float workingRadiusGrowSpeed = 0.33f;
  float horizontalRotationChange = 0;  // degrees of head yaw toward the side worked on
  float swapSideCenterOffset = 0.1f;
  float swapRotationsSpeed = 3;
  float topSideRotation = 0;  // degrees of head roll over the top jaw
  float botSideRotation = 0;
  float swapVerticalCenterOffset = 0.1f;
  bool showTargetingCircle = true;
};
void Read(ConfigReader& reader, ToolsConfig& config);

// ---- The seven tools' tuning as one set

struct ToolsSetConfig {
  std::shared_ptr<ToolsConfig> drillConfig;
  std::shared_ptr<ToolsConfig> fillerConfig;
  std::shared_ptr<ToolsConfig> extractorConfig;
  std::shared_ptr<ToolsConfig> goldenerConfig;
  std::shared_ptr<ToolsConfig> bracesInserterConfig;
  std::shared_ptr<ToolsConfig> engraverConfig;
  std::shared_ptr<ToolsConfig> sharpenerConfig;

  // The tuning of the tool that works on `issue`; nullptr for None, Destruction and unknown values.
  const ToolsConfig* GetConfigForTool(ToothIssueDefinition issue) const;
};
void Read(ConfigReader& reader, ToolsSetConfig& config);

// ---- The installer: "faster_tools" picks the fast set

class ToolsInstaller : public engine::Installer {
 public:
  static constexpr const char* kFeature = "faster_tools";
  // The installer asset the main scene loads ("assets/tools/tools_installer.json").
  static constexpr const char* kAsset = "tools/tools_installer";

  std::shared_ptr<FeaturesListConfig> featuresConfig;
  std::shared_ptr<ToolsSetConfig> configControl;
  std::shared_ptr<ToolsSetConfig> configFast;

  // The set to bind for a given state of the feature.
  const std::shared_ptr<ToolsSetConfig>& Choose(bool fasterTools) const {
    return fasterTools ? configFast : configControl;
  }
  // Binds the chosen set as the single ToolsSetConfig.
  void InstallBindings(engine::Container& container) override;
};
void Read(ConfigReader& reader, ToolsInstaller& installer);

}  // namespace game
