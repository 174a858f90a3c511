/*
 * Drives a ToolMover through touches and game channels in a stepped runtime, then reads back its
 * logical position, its transform and what it publishes. The fixture builds one bare tool and
 * records each published position, so a test can check silence as well as movement. Locks from the
 * options window, a stage end and a tooth extraction overlap here, and several tests check which
 * of them still holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/issues/extraction/dead_tooth.h"
#include "game/tools/tool.h"
#include "game/ui/options_window.h"
#include "tools_fixture.h"

namespace game {
namespace {

using engine::Vector2;
using testing_support::kFrame;

class ToolMoverTest : public testing_support::ToolsTest {
 protected:
  ToolMoverTest() : mover(BuildBareTool(ToothIssueDefinition::Plaque)) {
    // The channel is shared by the movers, so reports also collects what a second mover in a test
    // publishes.
    published = ToolMover::ToolNormalizedPositionChanged.Subscribe([this](float x, float y) {
      reports.push_back({x, y});
    });
  }
  float X() const { return mover.GetCurrentLogicPosition().x; }
  float Y() const { return mover.GetCurrentLogicPosition().y; }
  float TipZ() const { return mover.toolTeethPivot->LocalPosition().z; }
  // A quick drag of `by` pixels in one frame, starting from a fresh touch at `from`.
  void Flick(Vector2 from, Vector2 by) {
    // Press and MoveTo each run a frame: the first sets the point the drag is measured from, the
    // second moves the tool.
    Press(from);
    MoveTo(from + by);
  }

  ToolMover& mover;
  std::vector<Vector2> reports;
  // Declared after reports, so it is destroyed before the vector its handler writes to.
  engine::Subscription published;
};

TEST_F(ToolMoverTest, ADragSwingsTheToolAroundTheMouthAndPublishesWhereItIs) {
  Flick({500, 800}, {100, 200});
  EXPECT_NEAR(X(), -6.5f, 1e-4f) << "a drag to the right turns the tool toward lower yaw";
  EXPECT_NEAR(Y(), 0.6f, 1e-5f);
  const engine::Transform& node = mover.transform();
  EXPECT_NEAR(node.LocalPosition().y, 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(node.LocalPosition().z, -2);
  EXPECT_NEAR(engine::Angle(node.LocalRotation(), engine::AngleAxis(-6.5f, engine::vec3::up)), 0, 1e-2f);
  ASSERT_FALSE(reports.empty());
  // The divisors are twice the bounds of 40 and 1.5, so the published point is (0.41875, 0.7).
  EXPECT_NEAR(reports.back().x, -6.5f / 80 + 0.5f, 1e-5f);
  EXPECT_NEAR(reports.back().y, 0.6f / 3 + 0.5f, 1e-5f);
}

TEST_F(ToolMoverTest, AFingerInTheTopBandDoesNotSteerAndTheToolGlidesToRest) {
  Flick({500, 800}, {-50, 0});
  const float afterDrag = X();
  MoveTo({300, 1920});  // 96 % of the height
  float previous = X(), lastStep = X() - afterDrag;
  EXPECT_GT(lastStep, 0) << "the glide carries on the drag's direction";
  for (int frame = 0; frame < 400; ++frame) {
    runtime.Step(kFrame);
    const float step = X() - previous;
    // Equality is allowed because steps at the end of the glide are both zero.
    ASSERT_LE(step, lastStep) << "each glide step is smaller than the one before";
    previous = X();
    lastStep = step;
  }
  EXPECT_EQ(lastStep, 0) << "and the glide ends";
  const float keep = 1 - kFrame * 10;
  // The drag leaves x at 3.25. Each glide step keeps 1 - 10/64 = 0.84375 of the last, and the
  // geometric sum adds 3.25 * 5.4 = 17.55, so the tool rests near 20.8, well inside the bound.
  EXPECT_NEAR(X(), afterDrag + 3.25f * keep / (1 - keep), 1e-3f);
  MoveTo({420, 1940});
  EXPECT_EQ(X(), previous) << "moving within the band still does not steer";
}

TEST_F(ToolMoverTest, WhileLockedNoTouchMovesTheToolAndUnlockingDoesNotGlide) {
  Flick({500, 800}, {-200, 0});
  OptionsWindow::RequestToolMovementLock.Raise(true);
  const Vector2 locked = mover.GetCurrentLogicPosition();
  reports.clear();
  // This point is also inside the left edge band, so the lock has to stop edge scrolling as well
  // as the drag.
  MoveTo({100, 300});
  Frames(10);
  EXPECT_EQ(mover.GetCurrentLogicPosition(), locked);
  EXPECT_TRUE(reports.empty()) << "a locked tool publishes nothing";

  OptionsWindow::RequestToolMovementLock.Raise(false);
  ASSERT_EQ(reports.size(), 1u) << "unlocking places the tool and says where it is";
  // The flick before the lock left a step of 13 units, which lifting would turn into a glide if
  // unlocking had kept it.
  Lift();
  Frames(10);
  EXPECT_EQ(mover.GetCurrentLogicPosition(), locked) << "no glide is left over from before the lock";
}

TEST_F(ToolMoverTest, TheTipEasesToTheDepthOfTheJawUnderIt) {
  struct Case {
    float y;
    float depth;
  };
  // Heights of zero and below take the shallower depth, anything above zero the deeper one.
  const Case cases[] = {{0.8f, -2.7f}, {0, -2.2f}, {-0.01f, -2.2f}, {1.5f, -2.7f}};
  for (const Case& c : cases) {
    // Starting each case from zero depth keeps the one-frame check independent of where the
    // previous case left the tip.
    mover.toolTeethPivot->SetLocalPosition({0, 0, 0});
    mover.UnlockMovement(0, c.y);
    runtime.Step(kFrame);
    EXPECT_LT(std::abs(TipZ()), std::abs(c.depth) * 0.25f) << "it eases rather than jumps, y " << c.y;
    Frames(200);
    EXPECT_NEAR(TipZ(), c.depth, 1e-3f) << "y " << c.y;
  }
}

TEST_F(ToolMoverTest, WorkingSlowsTheDragToTheActiveSpeeds) {
  struct Case {
    bool working;
    Vector2 expected;  // for a drag of (200, 200) px
  };
  // While working, 200 px moves the tool by (-9, 0.55) instead of (-13, 0.6). The second case also
  // shows that the idle speeds come back.
  const Case cases[] = {{true, {-200 * 90.0f / 2000, 200 * 5.5f / 2000}},
                        {false, {-200 * 130.0f / 2000, 200 * 6.0f / 2000}}};
  for (const Case& c : cases) {
    Tool::Working.Raise(c.working);
    // Puts the tool back at the centre, since the expected values are measured from there and the
    // last drag moved it.
    mover.UnlockMovement(0, 0);
    Flick({400, 600}, {200, 200});
    EXPECT_NEAR(X(), c.expected.x, 1e-4f) << "working " << c.working;
    EXPECT_NEAR(Y(), c.expected.y, 1e-4f) << "working " << c.working;
    Lift();
  }
}

TEST_F(ToolMoverTest, PullingADecayedToothFreezesTheToolAndHidesItsTip) {
  DeadTooth::RemovingStarted.Raise();
  EXPECT_FALSE(mover.CanMove());
  EXPECT_FALSE(mover.toolTeethPivot->gameObject().ActiveSelf());
  Flick({500, 800}, {100, 100});
  EXPECT_EQ(mover.GetCurrentLogicPosition(), Vector2(0, 0));
  Lift();
  DeadTooth::Removed.Raise();
  EXPECT_TRUE(mover.CanMove());
  EXPECT_TRUE(mover.toolTeethPivot->gameObject().ActiveSelf());
}

// The extraction's freeze and a later lock are separate reasons to stand still. Removed may undo
// only the first, or the tool would move under an open options window or after the stage ended.
TEST_F(ToolMoverTest, AFinishedExtractionLeavesALockPutOnSinceTheGripInForce) {
  struct Case {
    const char* what;
    std::function<void()> lock;
  };
  const Case cases[] = {
      {"the stage ended", [this] { mover.LockMovement(); }},
      {"the options window opened", [] { OptionsWindow::RequestToolMovementLock.Raise(true); }},
  };
  for (const Case& c : cases) {
    // Clears the lock left by the previous case, so the freeze starts from a movable tool.
    mover.UnlockMovement(0, 0);
    DeadTooth::RemovingStarted.Raise();
    c.lock();
    DeadTooth::Removed.Raise();
    EXPECT_FALSE(mover.CanMove()) << c.what;
    Flick({500, 800}, {100, 100});
    EXPECT_EQ(mover.GetCurrentLogicPosition(), Vector2(0, 0)) << c.what;
    Lift();
  }
}

TEST_F(ToolMoverTest, TheTargetingMarkFollowsTheTuning) {
  // The mark is found when the mover wakes, so this tool is built with its mark in place.
  ToolMover* marked = nullptr;
  runtime.Build([&](engine::Runtime& rt, engine::Transform* parent) -> engine::GameObject& {
    marked = &AddBareTool(rt, parent, ToothIssueDefinition::Caries);
    rt.CreateObject("Mark", marked->toolTeethPivot).AddComponent<engine::SpriteRenderer>();
    return marked->gameObject();
  });
  auto* mark = marked->toolTeethPivot->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
  tools->fillerConfig->showTargetingCircle = false;
  // Nothing is raised after the setting changes, so the mover has to read it again while frames
  // run. Testing both values makes the default irrelevant.
  Frames(1);
  EXPECT_FALSE(mark->Enabled());
  tools->fillerConfig->showTargetingCircle = true;
  Frames(1);
  EXPECT_TRUE(mark->Enabled());
}

TEST_F(ToolMoverTest, AMoverOfNoToolKindHasNoTuningAndStaysPut) {
  ToolMover& none = BuildBareTool(ToothIssueDefinition::None);
  EXPECT_EQ(none.GetCurrentConfig(), nullptr);
  reports.clear();
  none.UnlockMovement(5, 1);
  // Checked before the flick, because the fixture's own mover answers that touch and publishes on
  // the same channel.
  EXPECT_TRUE(reports.empty());
  Flick({500, 800}, {100, 100});
  EXPECT_EQ(none.transform().LocalPosition(), engine::vec3::zero);
}

}  // namespace
}  // namespace game
