#include "game/config/tools_config.h"

#include "game/config/feature_flags.h"

namespace game {

void Read(ConfigReader& r, ToolsConfig& c) {
  r.Field("toolActivationTime", c.toolActivationTime, AtLeast{0});
  r.Field("movementSpeedInactiveHorizontal", c.movementSpeedInactiveHorizontal, AtLeast{0});
  r.Field("movementSpeedInactiveVertical", c.movementSpeedInactiveVertical, AtLeast{0});
  r.Field("movementSpeedActiveHorizontal", c.movementSpeedActiveHorizontal, AtLeast{0});
  r.Field("movementSpeedActiveVertical", c.movementSpeedActiveVertical, AtLeast{0});
  r.Field("movementInertiaDragAmount", c.movementInertiaDragAmount, AtLeast{0});
  // The bounds divide the published position, so they may not be zero.
  r.Field("horizontalBounds", c.horizontalBounds, Range{0.1, 180});
  r.Field("verticalBounds", c.verticalBounds, Range{0.01, 100});
  r.Field("topTeethToolDistance", c.topTeethToolDistance);
  r.Field("botTeethToolDistance", c.botTeethToolDistance);
  r.Field("workingRadius", c.workingRadius, Range{0.001, 10});
  r.Field("workingRadiusGrowAmount", c.workingRadiusGrowAmount, AtLeast{0});
  r.Field("workingRadiusGrowSpeed", c.workingRadiusGrowSpeed, AtLeast{0});
  r.Field("horizontalRotationChange", c.horizontalRotationChange, Range{-180, 180});
  r.Field("swapSideCenterOffset", c.swapSideCenterOffset, Range{0, 0.5});
  r.Field("swapRotationsSpeed", c.swapRotationsSpeed, AtLeast{0});
  r.Field("topSideRotation", c.topSideRotation, Range{-180, 180});
  r.Field("botSideRotation", c.botSideRotation, Range{-180, 180});
  r.Field("swapVerticalCenterOffset", c.swapVerticalCenterOffset, Range{0, 0.5});
  r.Field("showTargetingCircle", c.showTargetingCircle);
}

const ToolsConfig* ToolsSetConfig::GetConfigForTool(ToothIssueDefinition issue) const {
  switch (issue) {
    case ToothIssueDefinition::Plaque:
      return drillConfig.get();
    case ToothIssueDefinition::Caries:
      return fillerConfig.get();
    case ToothIssueDefinition::Decay:
      return extractorConfig.get();
    case ToothIssueDefinition::GoldenGrill:
      return goldenerConfig.get();
    case ToothIssueDefinition::Braces:
      return bracesInserterConfig.get();
    case ToothIssueDefinition::Engravings:
      return engraverConfig.get();
    case ToothIssueDefinition::ShapeChange:
      return sharpenerConfig.get();
    default:
      return nullptr;  // None, Destruction: no tool works on them
  }
}

void Read(ConfigReader& r, ToolsSetConfig& c) {
  r.Field("drillConfig", c.drillConfig, Required{});
  r.Field("fillerConfig", c.fillerConfig, Required{});
  r.Field("extractorConfig", c.extractorConfig, Required{});
  r.Field("goldenerConfig", c.goldenerConfig, Required{});
  r.Field("bracesInserterConfig", c.bracesInserterConfig, Required{});
  r.Field("engraverConfig", c.engraverConfig, Required{});
  r.Field("sharpenerConfig", c.sharpenerConfig, Required{});
}

void ToolsInstaller::InstallBindings(engine::Container& container) {
  container.BindInstance<ToolsSetConfig>(Choose(IsFeatureEnabled(*featuresConfig, kFeature)));
}

void Read(ConfigReader& r, ToolsInstaller& installer) {
  r.Field("featuresConfig", installer.featuresConfig, Required{});
  r.Field("configControl", installer.configControl, Required{});
  r.Field("configFast", installer.configFast, Required{});
}

}  // namespace game
