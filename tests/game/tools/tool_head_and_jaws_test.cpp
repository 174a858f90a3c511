/*
 * Covers how a tool's head and the extractor's jaws react to the position a mover publishes. The
 * pure functions AimToolHead and ExtractorJawOpening are checked on plain numbers first. The
 * components are then driven by raising the mover's channel directly, so no finger or mover is
 * needed to set the position.
 */
#include <gtest/gtest.h>

#include "game/tools/tool_extractor_controller.h"
#include "game/tools/tool_rotation_swapper.h"
#include "tools_fixture.h"

namespace game {
namespace {

TEST(ToolHead, SideAndJawSwitchOnlyPastTheHysteresisBand) {
  ToolsConfig config;  // both offsets 0.1
  struct Step {
    float u, y;  // u is the mirrored published x: 1 - x
    bool right, up;
  };
  // Starting on the right and down, as a new head does.
  const Step steps[] = {
      {0.45f, 0.55f, true, false},  // inside both bands: nothing switches
      {0.39f, 0.61f, false, true},  // past both bands: left and up
      {0.55f, 0.45f, false, true},  // back inside: stays
      {0.59f, 0.41f, false, true},  // still inside
      {0.61f, 0.39f, true, false},  // past again: right and down
  };
  // Each result is fed into the next call, because inside the band from 0.4 to 0.6 the answer
  // depends on the side and jaw held before. The same u can therefore give either side.
  bool right = true, up = false;
  for (const Step& s : steps) {
    const ToolHeadAim aim = AimToolHead(1 - s.u, s.y, right, up, config);
    EXPECT_EQ(aim.isRight, s.right) << "u " << s.u;
    EXPECT_EQ(aim.isUp, s.up) << "y " << s.y;
    right = aim.isRight;
    up = aim.isUp;
  }
}

TEST(ToolHead, EachSideSweepsTheWholeYawRangeAndEachJawHasItsRoll) {
  ToolsConfig config;
  config.horizontalRotationChange = 20;
  config.topSideRotation = 180;
  config.botSideRotation = -10;
  struct Case {
    float u;
    bool wasRight;
    float yaw;
  };
  // Each half of the range sweeps from -20 to 20: on the right yaw is (u - 0.75) * 80, so 0.6
  // gives -12, and on the left it is (u - 0.25) * 80. The previous side decides the cases at 0.6
  // and 0.5.
  const Case cases[] = {{1, true, 20},     {0.75f, true, 0},  {0.6f, true, -12},
                        {0.5f, false, 20}, {0.25f, false, 0}, {0, false, -20}};
  for (const Case& c : cases) {
    EXPECT_NEAR(AimToolHead(1 - c.u, 0.2f, c.wasRight, false, config).eulerDegrees.y, c.yaw, 1e-4f) << "u " << c.u;
  }
  // The jaw passed in is the opposite of the one y asks for, so the roll must come from the jaw
  // chosen in this same call.
  EXPECT_FLOAT_EQ(AimToolHead(0.5f, 0.9f, true, false, config).eulerDegrees.z, 180);
  EXPECT_FLOAT_EQ(AimToolHead(0.5f, 0.1f, true, true, config).eulerDegrees.z, -10);
}

class ToolHeadTurningTest : public testing_support::ToolsTest {};

TEST_F(ToolHeadTurningTest, TheHeadTurnsTowardItsAimAtTheTunedRate) {
  tools->drillConfig->horizontalRotationChange = 30;
  auto& head = runtime.CreateObject("Head").AddComponent<ToolRotationSwapper>();
  head.fixedIssue = ToothIssueDefinition::Plaque;
  ToolMover::ToolNormalizedPositionChanged.Raise(0, 0.5f);  // far right: u = 1
  const engine::Quaternion target = engine::Euler(0, 30, 0);
  Frames(1);
  const float firstGap = engine::Angle(head.transform().LocalRotation(), target);
  // With frames of 1/64 s the first blend closes 3/64 of the gap, leaving about 28.6 of 30
  // degrees.
  EXPECT_NEAR(firstGap, 30 * (1 - 3 * testing_support::kFrame), 0.3f) << "a blend of frame time x 3 per frame";
  Frames(300);
  EXPECT_NEAR(engine::Angle(head.transform().LocalRotation(), target), 0, 0.05f);
}

TEST(ExtractorJaws, ClosedInTheMiddleAndOpenTowardBothEnds) {
  struct Case {
    float y, opening;
  };
  // The jaws stay shut from 0.3 to 0.7 and open linearly beyond: y 0.15 gives (0.3 - 0.15) / 0.3 =
  // 0.5.
  const Case cases[] = {{0.5f, 0}, {0.3f, 0}, {0.7f, 0}, {0.15f, 0.5f}, {0.85f, 0.5f}, {0, 1}, {1, 1}};
  for (const Case& c : cases) EXPECT_NEAR(ExtractorJawOpening(c.y, 0.3f), c.opening, 1e-5f) << "y " << c.y;
}

class ExtractorJawsTest : public testing_support::ToolsTest {};

TEST_F(ExtractorJawsTest, HalfOpenJawsTurnFiveAndTwentyDegreesAboutTheirZ) {
  auto& extractor = runtime.CreateObject("Extractor").AddComponent<ToolExtractorController>();
  extractor.topPart = &runtime.CreateObject("Top", &extractor.transform()).transform();
  extractor.botPart = &runtime.CreateObject("Bottom", &extractor.transform()).transform();
  // No frame is run before the check, so the jaws have to turn during the raise itself.
  ToolMover::ToolNormalizedPositionChanged.Raise(0.5f, 0.15f);
  EXPECT_NEAR(engine::Angle(extractor.topPart->LocalRotation(), engine::AngleAxis(-5, engine::vec3::forward)), 0,
              0.05f);
  EXPECT_NEAR(engine::Angle(extractor.botPart->LocalRotation(), engine::AngleAxis(20, engine::vec3::forward)), 0,
              0.05f);
  // Returning to the middle must bring the part back to no rotation, which fails if turns are
  // added up instead of set from the opening.
  ToolMover::ToolNormalizedPositionChanged.Raise(0.5f, 0.5f);
  EXPECT_NEAR(engine::Angle(extractor.botPart->LocalRotation(), engine::Identity()), 0, 0.05f);
}

}  // namespace
}  // namespace game
