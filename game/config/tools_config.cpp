#include "game/config/tools_config.h"

#include "game/config/feature_flags.h"

namespace game {

namespace {

// Drag speeds: a tool that cannot move, or crosses the mouth in a blink, cannot work the teeth.
constexpr Range kHorizontalSpeed{1, 1000};
constexpr Range kVerticalSpeed{0.1, 100};
// Rates per second, for the frame-time blends.
constexpr Range kRate{0, 100};
// Tip depths are negative (the tip reaches forward from the tool's pivot to the teeth arcs at 2.2
// and 2.7); nearer than 1.5 or farther than 4 it never touches a tooth.
constexpr Range kTipDepth{-4, -1.5};
constexpr Range kHeadTurnDegrees{-90, 90};
// Roll of the head: 180 turns it over to face the top jaw.
constexpr Range kHeadRollDegrees{-180, 180};

}  // namespace

void Read(ConfigReader& r, ToolsConfig& c) {
  r.Field("toolActivationTime", c.toolActivationTime, Range{0, 5});
  r.Field("movementSpeedInactiveHorizontal", c.movementSpeedInactiveHorizontal, kHorizontalSpeed);
  r.Field("movementSpeedInactiveVertical", c.movementSpeedInactiveVertical, kVerticalSpeed);
  r.Field("movementSpeedActiveHorizontal", c.movementSpeedActiveHorizontal, kHorizontalSpeed);
  r.Field("movementSpeedActiveVertical", c.movementSpeedActiveVertical, kVerticalSpeed);
  r.Field("movementInertiaDragAmount", c.movementInertiaDragAmount, Range{0.1, 100});
  // The outermost teeth that take part stand about 31 degrees out; below 25 the tip never reaches them.
  r.Field("horizontalBounds", c.horizontalBounds, Range{25, 90});
  // The bounds divide the published position, so they may not be zero.
  r.Field("verticalBounds", c.verticalBounds, Range{0.1, 5});
  r.Field("topTeethToolDistance", c.topTeethToolDistance, kTipDepth);
  r.Field("botTeethToolDistance", c.botTeethToolDistance, kTipDepth);
  r.Field("workingRadius", c.workingRadius, Range{0.01, 0.5});
  // A factor of growth: below 1 the contact would shrink while working.
  r.Field("workingRadiusGrowAmount", c.workingRadiusGrowAmount, Range{1, 5});
  r.Field("workingRadiusGrowSpeed", c.workingRadiusGrowSpeed, Range{0, 10});
  r.Field("horizontalRotationChange", c.horizontalRotationChange, kHeadTurnDegrees);
  r.Field("swapSideCenterOffset", c.swapSideCenterOffset, Range{0, 0.5});
  r.Field("swapRotationsSpeed", c.swapRotationsSpeed, kRate);
  r.Field("topSideRotation", c.topSideRotation, kHeadRollDegrees);
  r.Field("botSideRotation", c.botSideRotation, kHeadRollDegrees);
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
