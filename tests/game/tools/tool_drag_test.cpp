/*
 * Checks the arithmetic behind dragging a tool, without a running engine. Finger pixels go into
 * DragStep, which returns a logical position plus the step that GlideStep later fades out once
 * steering stops. Edge scrolling is an extra turn added while the finger is near the left or right
 * side. The state is handed in and returned, so tests chain frames by feeding one result into the
 * next call.
 */
#include "game/tools/tool_drag.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vector2;

constexpr Vector2 kScreen{1000, 2000};
constexpr float kFrame = 1.0f / 60;

// The tuning of a newly made tool with the camera's default edge band.
ToolDragTuning DefaultTuning() { return ToolDragTuning{}; }

// Pixels are divided by the screen height and multiplied by a speed of 130 across or 6 up, so 200
// px to the right gives 200 / 2000 * 130 = 13, taken off x. End points stay between 300 and 700 px
// so that edge scrolling adds nothing.
TEST(ToolDrag, DragMapsFingerPixelsToLogicalSteps) {
  struct Case {
    const char* what;
    Vector2 from, to;
    Vector2 expected;
  };
  // Without the clamp the last two cases would reach 1800 / 2000 * 6 = 5.4 and 680 / 2000 * 130 =
  // 44.2.
  const Case cases[] = {
      {"a tenth of the height to the right lowers x by a tenth of the speed", {400, 800}, {600, 800}, {-13, 0}},
      {"a drag to the left raises x", {500, 800}, {400, 800}, {6.5f, 0}},
      {"both axes scale by the height, not the width", {500, 800}, {500, 1000}, {0, 0.6f}},
      {"most of the screen height upward is clamped to the vertical bound", {500, 0}, {500, 1800}, {0, 1.5f}},
      {"far to the left is clamped to the horizontal bound", {990, 800}, {310, 800}, {40, 0}},
  };
  for (const Case& c : cases) {
    const ToolDragState next = DragStep({}, c.from, c.to, kScreen, kFrame, DefaultTuning());
    EXPECT_NEAR(next.position.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(next.position.y, c.expected.y, 1e-4f) << c.what;
  }
  // The step remembered for the glide is the unclamped one.
  const ToolDragState big = DragStep({}, {500, 0}, {500, 2000}, kScreen, kFrame, DefaultTuning());
  EXPECT_FLOAT_EQ(big.lastStep.y, 6);
  EXPECT_FLOAT_EQ(big.position.y, 1.5f);
}

TEST(ToolDrag, TheTopFivePercentNeverSteers) {
  EXPECT_TRUE(FingerSteers({500, 0}, kScreen));
  EXPECT_TRUE(FingerSteers({500, 1899}, kScreen));
  EXPECT_FALSE(FingerSteers({500, 1900}, kScreen)) << "95 % of the height is already in the band";
  EXPECT_FALSE(FingerSteers({500, 1920}, kScreen)) << "96 %";
}

TEST(ToolDrag, EdgeScrollingGrowsTowardTheScreenEdges) {
  const ToolDragTuning tuning = DefaultTuning();  // band 0.3 of 1000 px, factor 0.3
  const float fullRate = tuning.horizontalSpeed * kFrame * tuning.edgeSpeedMultiplier;
  struct Case {
    float fingerX;
    float expected;  // fraction of the full rate, signed
  };
  // The rate falls linearly to zero at the inner border of a band: at 150 px it is (300 - 150) /
  // 300 = 0.5. Borders 300 and 700 lie outside the bands.
  const Case cases[] = {{0, 1}, {150, 0.5f}, {299, 1.0f / 300}, {300, 0}, {500, 0}, {700, 0}, {850, -0.5f}, {1000, -1}};
  for (const Case& c : cases) {
    EXPECT_NEAR(EdgeScroll(c.fingerX, kScreen.x, kFrame, tuning), c.expected * fullRate, 1e-5f)
        << "finger x " << c.fingerX;
    EXPECT_EQ(InEdgeBand(c.fingerX, kScreen.x, tuning), c.expected != 0) << "finger x " << c.fingerX;
  }
  ToolDragTuning noBand = tuning;
  noBand.edgeMoveDistance = 0;
  EXPECT_EQ(EdgeScroll(0, kScreen.x, kFrame, noBand), 0) << "no band, no scrolling (and no division by zero)";
}

TEST(ToolDrag, AFingerRestingInTheLeftBandTurnsTheToolUntilTheBound) {
  ToolDragState state;
  float previousX = 0;
  int frames = 0;
  // The frame cap only keeps a tool that stops short of the bound from looping forever.
  for (; frames < 2000 && state.position.x < 40; ++frames) {
    state = DragStep(state, {60, 800}, {60, 800}, kScreen, kFrame, DefaultTuning());
    ASSERT_GT(state.position.x, previousX) << "turns a little further every frame";
    previousX = state.position.x;
  }
  EXPECT_FLOAT_EQ(state.position.x, 40);
  // At 60 px the rate is (300 - 60) / 300 = 0.8 of 0.65, or 0.52 per frame, so 40 is reached on
  // frame 77.
  EXPECT_NEAR(frames, 40 / (130 * kFrame * 0.3f * 0.8f), 1.5f) << "at 80 % of the full rate";
  // Closer to the edge turns faster.
  EXPECT_GT(DragStep({}, {10, 800}, {10, 800}, kScreen, kFrame, DefaultTuning()).position.x,
            DragStep({}, {200, 800}, {200, 800}, kScreen, kFrame, DefaultTuning()).position.x);
}

TEST(ToolDrag, GlideKeepsFiveSixthsOfTheStepEachFrameUntilItStops) {
  ToolDragState state = DragStep({}, {500, 800}, {400, 900}, kScreen, kFrame, DefaultTuning());
  const Vector2 afterDrag = state.position;
  Vector2 step = state.lastStep;
  // Five frames keep both axes inside their bounds, at about 25.9 and 1.2, so clamping cannot
  // disturb the comparisons of position with step.
  for (int frame = 0; frame < 5; ++frame) {
    const ToolDragState next = GlideStep(state, kFrame, DefaultTuning());
    EXPECT_NEAR(next.lastStep.x, step.x * 5 / 6, 1e-5f);
    // The remembered step keeps the finger's sign, while x runs against the finger, hence the
    // minus here and none for y.
    EXPECT_NEAR(next.position.x - state.position.x, -next.lastStep.x, 1e-4f);
    EXPECT_NEAR(next.position.y - state.position.y, next.lastStep.y, 1e-5f);
    step = next.lastStep;
    state = next;
  }
  EXPECT_GT(state.position.x, afterDrag.x) << "kept moving left after the finger lifted";
  for (int frame = 0; frame < 2000; ++frame) state = GlideStep(state, kFrame, DefaultTuning());
  // The comparison is exact: the fading step has to end at a true zero, not at a tiny remainder
  // that would keep the tool creeping.
  EXPECT_EQ(state.lastStep, Vector2(0, 0));
  const Vector2 rest = state.position;
  EXPECT_EQ(GlideStep(state, kFrame, DefaultTuning()).position, rest);
  // A long frame never overshoots into a reversed step.
  EXPECT_EQ(GlideStep({{0, 0}, {3, 3}}, 1.0f, DefaultTuning()).lastStep, Vector2(0, 0));
}

TEST(ToolDrag, TheInverseDragLandsWhereTheBotAims) {
  const ToolDragTuning tuning = DefaultTuning();
  const Vector2 targets[] = {{-8, 0.7f}, {12.5f, -1.2f}, {0, 0}, {15, 1.4f}};
  for (const Vector2 target : targets) {
    const ToolDragState start{{3, -0.2f}, {0, 0}};
    const Vector2 from{500, 800};
    const Vector2 to = from + FingerDeltaFor(target - start.position, kScreen.y, tuning);
    // The inverse accounts for the drag alone, so a scroll added in a band would make the tool
    // miss its target. The widest case, from 3 to 15, ends near 315 px.
    ASSERT_FALSE(InEdgeBand(to.x, kScreen.x, tuning)) << "the case keeps the finger out of the bands";
    const ToolDragState landed = DragStep(start, from, to, kScreen, kFrame, tuning);
    EXPECT_NEAR(landed.position.x, target.x, 1e-3f);
    EXPECT_NEAR(landed.position.y, target.y, 1e-4f);
  }
}

TEST(ToolDrag, PublishedPositionIsTheLogicalOneMappedToZeroOne) {
  struct Case {
    Vector2 logical, normalized;
  };
  const Case cases[] = {
      {{0, 0}, {0.5f, 0.5f}}, {{40, 1.5f}, {1, 1}}, {{-40, -1.5f}, {0, 0}}, {{20, -0.75f}, {0.75f, 0.25f}}};
  for (const Case& c : cases) {
    // Each axis maps as value / (2 * bound) + 0.5, so 20 / 80 + 0.5 = 0.75. The reverse call must
    // give back the same logical point.
    EXPECT_EQ(NormalizedToolPosition(c.logical, 40, 1.5f), c.normalized);
    EXPECT_EQ(LogicalToolPosition(c.normalized, 40, 1.5f), c.logical);
  }
}

}  // namespace
}  // namespace game
