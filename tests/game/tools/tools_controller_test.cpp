/*
 * Exercises the controller that decides which tool is shown, when it may move and when its contact
 * is on. Tests raise stage and cleaning-stage events, step frames through the half-second swap,
 * and read visibility, locks and the two channels the controller publishes. A stage request comes
 * before the cleaning stage that picks the first tool, and a swap must finish before touches steer
 * it. Bare tools stand in for the real models, so only the control flow is under test.
 */
#include "game/tools/tools_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/config/stage_config.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/tools/tool.h"
#include "tools_fixture.h"

namespace game {
namespace {

using engine::Vector2;
using testing_support::kFrame;
using Issue = ToothIssueDefinition;

// The controller over seven bare tools, built the way the content builds it: tools first, so their
// movers wake before the controller hides them.
class ToolsControllerTest : public testing_support::ToolsTest {
 protected:
  ToolsControllerTest() {
    runtime.Build([&](engine::Runtime& rt, engine::Transform* parent) -> engine::GameObject& {
      engine::GameObject& rig = rt.CreateObject("Tools", parent);
      // Slot 0 stays null for None, so issue numbers serve directly as indices here and in movers.
      std::vector<engine::GameObject*> objects(8, nullptr);
      for (int kind = 1; kind <= 7; ++kind) {
        movers[kind] = &AddBareTool(rt, &rig.transform(), ToIssue(kind));
        objects[kind] = &movers[kind]->gameObject();
      }
      controller = &rig.AddComponent<ToolsController>();
      // Set inside the build callback, so the list is filled before the build completes and the
      // controller hides the tools.
      controller->toolObjects = objects;
      return rig;
    });
    subscriptions += ToolsController::Activated.Subscribe([this](bool on) { activated.push_back(on); });
    subscriptions += ToolsController::ActivationProgressChanged.Subscribe([this](float p) { progress.push_back(p); });
  }

  void RequestStage() { StagesController::RequestStageSpawn.Raise(0, stage); }
  void ChangeCleaningStage(Issue current, Issue previous = Issue::None) {
    TeethController::CleaningStageChanged.Raise(current, previous, 1);
  }
  // Starts a stage on `first` and lets its swap end.
  void StartOn(Issue first) {
    RequestStage();
    ChangeCleaningStage(first);
    Frames(32);
  }
  bool Shown(Issue kind) const { return movers[ToInt(kind)]->gameObject().ActiveSelf(); }
  // Looks up by issue number. None would reach the null slot 0, so it must not be passed.
  ToolMover& Mover(Issue kind) const { return *movers[ToInt(kind)]; }

  StageConfig stage;
  std::array<ToolMover*, 8> movers{};
  ToolsController* controller = nullptr;
  std::vector<bool> activated;
  std::vector<float> progress;
  // Declared last, so it is destroyed before the vectors its handlers append to.
  engine::Subscriptions subscriptions;
};

TEST_F(ToolsControllerTest, EveryToolStartsHidden) {
  for (int kind = 1; kind <= 7; ++kind) EXPECT_FALSE(Shown(ToIssue(kind))) << kind;
}

TEST_F(ToolsControllerTest, ASwapShowsTheNewToolHalfwayAndUnlocksItAtTheEnd) {
  StartOn(Issue::Plaque);
  ASSERT_TRUE(Shown(Issue::Plaque));
  ChangeCleaningStage(Issue::Caries, Issue::Plaque);
  EXPECT_EQ(progress.back(), 0) << "every change of cleaning stage clears the circle";
  for (int frame = 1; frame <= 32; ++frame) {  // 32 frames of 1/64 s: the swap's 0.5 s
    runtime.Step(kFrame);
    // Both tools change on the same frame, so there is no moment with two tools or none. The new
    // one is visible for the second half of the swap but stays locked until frame 32.
    const bool pastHalf = frame >= 16;  // 0.25 s
    EXPECT_EQ(Shown(Issue::Plaque), !pastHalf) << "frame " << frame;
    EXPECT_EQ(Shown(Issue::Caries), pastHalf) << "frame " << frame;
    EXPECT_EQ(Mover(Issue::Caries).CanMove(), frame == 32) << "frame " << frame;
    EXPECT_EQ(controller->IsSwapping(), frame < 32) << "frame " << frame;
  }
  EXPECT_EQ(controller->transform().LocalPosition(), engine::vec3::zero) << "the rig is back in place";
}

TEST_F(ToolsControllerTest, TheRigSlidesOutAndBackDuringASwap) {
  StartOn(Issue::Plaque);
  ChangeCleaningStage(Issue::Caries, Issue::Plaque);
  Frames(16);
  const engine::Vector3 out = controller->transform().LocalPosition();
  EXPECT_NEAR(out.x, 3, 1e-4f);
  EXPECT_NEAR(out.z, -3, 1e-4f);
  Frames(8);
  // Frame 24 is three quarters of the way through. The slide follows a sine, so the rig is at 3 *
  // sin(45°), about 2.12, where a straight return would give 1.5.
  EXPECT_NEAR(controller->transform().LocalPosition().x, 3 * std::sin(engine::mathf::Pi * 0.25f), 1e-4f);
}

TEST_F(ToolsControllerTest, TheNewToolEntersWhereTheOldOneWas) {
  StartOn(Issue::Plaque);
  EXPECT_EQ(Mover(Issue::Plaque).GetCurrentLogicPosition(), Vector2(0, 0))
      << "the first tool of a stage starts at the centre";
  // UnlockMovement places the tool as well as freeing it, which sets a known point without a drag.
  Mover(Issue::Plaque).UnlockMovement(12, -0.5f);
  ChangeCleaningStage(Issue::Caries, Issue::Plaque);
  Frames(32);
  EXPECT_EQ(Mover(Issue::Caries).GetCurrentLogicPosition(), Vector2(12, -0.5f));
}

TEST_F(ToolsControllerTest, WithoutTheCircleTheToolIsOnExactlyWhileTheFingerIsDown) {
  StartOn(Issue::Plaque);
  // Drops the zeros reported while the stage started, so what follows comes from the touch alone.
  progress.clear();
  Press({500, 800});
  EXPECT_EQ(activated, (std::vector<bool>{true})) << "on the frame of the touch";
  Frames(3);
  EXPECT_EQ(activated.size(), 1u);
  EXPECT_TRUE(progress.empty()) << "no progress while touching without the circle";
  Lift();
  EXPECT_EQ(activated, (std::vector<bool>{true, false})) << "off on the first frame without touch";
  Frames(2);
  // Lift runs one frame and Frames two more, hence three zeros.
  EXPECT_EQ(progress, (std::vector<float>{0, 0, 0})) << "0 on every frame without touch";
}

TEST_F(ToolsControllerTest, WithTheCircleTheFingerMustStayDownForTheActivationTime) {
  // The setting is stored before the stage starts, so the whole test runs with the circle on.
  store.SetInt(ToolsController::kShowActivationCircleKey, 1);
  StartOn(Issue::Plaque);
  Press({500, 800});
  Frames(30);
  // Press, 30 frames and this move make 32 frames of 1/64 s. Moving the finger does not interrupt
  // the hold.
  MoveTo({520, 800});  // the 32nd frame of touch: half a second
  EXPECT_TRUE(activated.empty());
  EXPECT_FLOAT_EQ(progress.back(), 0.5f);
  Lift();
  EXPECT_EQ(progress.back(), 0) << "lifting early resets the circle";

  Press({500, 800});
  // With the frame of the press this makes 63 of the 64 frames needed. Had the earlier half second
  // been carried over, the tool would already be on.
  Frames(62);
  EXPECT_TRUE(activated.empty()) << "not yet after 63 frames";
  Frames(1);
  EXPECT_EQ(activated, (std::vector<bool>{true})) << "after one second of continuous touch";
  EXPECT_EQ(progress.back(), 1);
  Lift();
  EXPECT_EQ(activated, (std::vector<bool>{true, false})) << "off the moment the finger lifts";
}

TEST_F(ToolsControllerTest, AToolWithNoActivationTimeIgnoresTheCircle) {
  store.SetInt(ToolsController::kShowActivationCircleKey, 1);
  tools->drillConfig->toolActivationTime = 0;
  StartOn(Issue::Plaque);
  progress.clear();
  Press({500, 800});
  EXPECT_EQ(activated, (std::vector<bool>{true}));
  Lift();
  Frames(2);
  // This differs from a tool that merely has the circle switched off, which reports zero on frames
  // without touch.
  EXPECT_TRUE(progress.empty()) << "such a tool never reports progress";
}

TEST_F(ToolsControllerTest, AFingerHeldThroughASwapSwitchesTheNewToolsContactOnAtTheEnd) {
  StartOn(Issue::Plaque);
  Press({500, 800});
  ChangeCleaningStage(Issue::Caries, Issue::Plaque);
  Frames(31);
  EXPECT_EQ(activated, (std::vector<bool>{true})) << "the tool stays on during the swap";
  Frames(1);
  // There is no false between the two values, so listeners must accept a repeated true. The new
  // tool was hidden when the finger went down, and this second announcement switches its contact
  // on.
  EXPECT_EQ(activated, (std::vector<bool>{true, true})) << "and is announced on again when the swap ends";
}

TEST_F(ToolsControllerTest, TheEndOfTheWorkSwapsEveryToolOutOfSight) {
  StartOn(Issue::Plaque);
  ChangeCleaningStage(Issue::None, Issue::Plaque);
  Frames(32);
  for (int kind = 1; kind <= 7; ++kind) EXPECT_FALSE(Shown(ToIssue(kind))) << kind;
  // Clears what the swap itself announced, so the check covers only the new touch.
  activated.clear();
  Press({500, 800});
  EXPECT_TRUE(activated.empty()) << "with no tool the activation state does not change";
}

TEST_F(ToolsControllerTest, EveryFinishPutsTheToolAway) {
  const bool outcomes[] = {true, false};
  for (const bool success : outcomes) {
    // Starting again in each pass brings a tool back out, so the second outcome also has something
    // to put away.
    StartOn(Issue::Plaque);
    StagesController::StageFinished.Raise(0, success, false);
    Frames(32);
    for (int kind = 1; kind <= 7; ++kind) EXPECT_FALSE(Shown(ToIssue(kind))) << kind << " success " << success;
    EXPECT_EQ(controller->CurrentTool(), Issue::None);
  }
}

// A finger that goes down (or moves) while the movers are locked, as during the first swap of every
// stage, and then rests: the tool must not jump when the swap ends.
struct LockedTouchCase {
  const char* name;
  bool downBeforeTheSwap;
  Vector2 duringTheSwap;
};

// GoogleTest finds this by its name and namespace and prints the case's name on failure instead of
// raw bytes.
void PrintTo(const LockedTouchCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to an existing fixture. TestWithParam would bring in a
// second Test base.
class LockedTouchTest : public ToolsControllerTest, public ::testing::WithParamInterface<LockedTouchCase> {};

TEST_P(LockedTouchTest, ARestingFingerDoesNotMoveTheToolWhenItUnlocks) {
  RequestStage();
  if (GetParam().downBeforeTheSwap) Press({500, 1000});
  ChangeCleaningStage(Issue::Plaque);
  // Four frames are well inside the 32-frame swap, so the movers are still locked when the finger
  // goes down or moves.
  Frames(4);
  if (GetParam().downBeforeTheSwap) {
    MoveTo(GetParam().duringTheSwap);
  } else {
    Press(GetParam().duringTheSwap);
  }
  Frames(60);
  EXPECT_TRUE(Mover(Issue::Plaque).CanMove());
  // A jump would appear if the drag were measured from a point older than the unlock, such as the
  // press at (500, 1000).
  EXPECT_EQ(Mover(Issue::Plaque).GetCurrentLogicPosition(), Vector2(0, 0));
  MoveTo(GetParam().duringTheSwap + Vector2(-20, 0));
  // Twenty pixels to the left give 20 * 130 / 2000 = 1.3, measured from the resting point only.
  EXPECT_NEAR(Mover(Issue::Plaque).GetCurrentLogicPosition().x, 20 * 130 / testing_support::kScreen.y, 1e-4f)
      << "and the next move steers from where the finger rests";
}

// Both resting points lie between the edge bands and below the top band. Otherwise edge scrolling
// would rightly move the tool, or the last move would not steer.
INSTANTIATE_TEST_SUITE_P(Touches, LockedTouchTest,
                         ::testing::Values(LockedTouchCase{"DownDuringTheSwap", false, {650, 1700}},
                                           LockedTouchCase{"MovedDuringTheSwap", true, {350, 300}}),
                         [](const ::testing::TestParamInfo<LockedTouchCase>& touch) {
                           // The result becomes part of the test's name, so it must be unique and
                           // made of letters, digits or underscores.
                           return std::string(touch.param.name);
                         });

TEST_F(ToolsControllerTest, AStageEndLocksEveryToolAndTheNextRequestResetsThemToTheCentre) {
  StartOn(Issue::Plaque);
  Mover(Issue::Plaque).UnlockMovement(-30, 1);
  StagesController::StageFinished.Raise(0, false, false);
  // No frame runs after the finish, so the locks must be set while the event is handled, on hidden
  // tools as well.
  for (int kind = 1; kind <= 7; ++kind) EXPECT_FALSE(Mover(ToIssue(kind)).CanMove()) << kind;

  std::vector<Vector2> reports;
  auto listen = ToolMover::ToolNormalizedPositionChanged.Subscribe([&](float x, float y) {
    reports.push_back({x, y});
  });
  RequestStage();
  // Seven equal reports show that hidden movers are reset too, so whichever tool comes next starts
  // from the centre.
  EXPECT_EQ(reports, std::vector<Vector2>(7, Vector2(0.5f, 0.5f))) << "every mover reports the centre";
  // Resetting a position must not unlock it. Movement waits for the end of the first swap.
  for (int kind = 1; kind <= 7; ++kind) EXPECT_FALSE(Mover(ToIssue(kind)).CanMove()) << "still frozen";
  ChangeCleaningStage(Issue::Plaque);
  Frames(32);
  EXPECT_EQ(Mover(Issue::Plaque).GetCurrentLogicPosition(), Vector2(0, 0)) << "the failed stage's position is gone";
  EXPECT_TRUE(Mover(Issue::Plaque).CanMove());
}

TEST_F(ToolsControllerTest, HiddenToolsFollowTheWorkingSpeedsToo) {
  StartOn(Issue::Plaque);
  Tool::Working.Raise(true);
  // Braces is hidden while Plaque is out. If hidden movers missed the event, a tool swapped in
  // during work would drag at the idle speed of 130 instead of 90.
  EXPECT_FLOAT_EQ(Mover(Issue::Braces).CurrentDragTuning().horizontalSpeed, 90);
  Tool::Working.Raise(false);
  EXPECT_FLOAT_EQ(Mover(Issue::Braces).CurrentDragTuning().horizontalSpeed, 130);
}

}  // namespace
}  // namespace game
