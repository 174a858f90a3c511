// The stage flow's life cycle: requests, starts, the four ways a stage ends, the stored progress
// and the start-up value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "game/client/stress_controller.h"
#include "game/stages/debug_level.h"
#include "game/stages/stage_loop_fixture.h"
#include "game/ui/continue_button.h"
#include "game/ui/restart_button.h"
#include "game/ui/skip_level_button.h"
#include "game/ui/start_game_button.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing_support::kFrame;

// Each test drives the controller through the static channels of the buttons and of the teeth and
// stress controllers, then compares the journal's stage lines as whole text, so a missing, extra
// or reordered announcement fails.
class StagesControllerTest : public testing_support::StageLoopTest {
 protected:
  // A returning player on `stage`: no first-launch start.
  StagesController& LaunchAt(int stage) {
    // The index has to be in the store before the controller joins the scene, because its first
    // request, raised with no button pressed, already uses it.
    Store().SetInt("Stage", stage);
    Store().SetInt("FTUE", 0);
    // This also saves what a test put into the store beforehand, such as "Debug_Stage".
    Store().Save();
    auto& controller = AddToScene<StagesController>("Stages");
    Frames(1);
    return controller;
  }
};

// With no "FTUE" value stored, the controller requests stage 0 and starts it without a button.
// That launch leaves 0 behind, so the second one only requests the stage.
TEST_F(StagesControllerTest, FirstLaunchStartsAtOnceAndLaterLaunchesWait) {
  AddToScene<StagesController>("Stages");
  Frames(1);
  EXPECT_THAT(journal.StageLines(), ElementsAre("RequestStageSpawn 0 Stage0", "StageStarted 0"));

  journal.Clear();
  Relaunch();  // reads "FTUE" back from the file
  AddToScene<StagesController>("Stages");
  Frames(1);
  EXPECT_THAT(journal.StageLines(), ElementsAre("RequestStageSpawn 0 Stage0"));
  // The fallback of 1 tells a stored 0 from a missing key, which a fallback of 0 would hide.
  EXPECT_EQ(Store().GetInt("FTUE", 1), 0);
}

// One way to end a stage. The lambdas in the table capture nothing, so they convert to the plain
// function pointer `finish`. In `announced` the numbers are the stage index, success and skipped.
struct FinishCase {
  const char* name;
  void (*finish)();
  const char* announced;
  int storedAfter;
};

class StageFinishTest : public StagesControllerTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(StageFinishTest, FinishesOnceStoresOnlySuccessAndTheNextRequestFollows) {
  // The list already holds Stage0 to Stage2, so this makes ten stages. Index 4 and its successor 5
  // are then both real stages, and no repeat of the last one can blur the result.
  for (int i = 3; i < 10; ++i) AddStage("Stage" + std::to_string(i));
  LaunchAt(4);
  StartGameButton::RequestGameStart.Raise();
  // Drops the lines of the request and the start, so that the finish is the only line left to
  // match.
  journal.Clear();

  // The four signals raised below include the case's own, so a duplicate of the first finish is
  // covered as well as a contradicting one.
  GetParam().finish();
  // Whatever comes after the first finish is ignored until the next request.
  TeethController::AllTeethFixed.Raise();
  SkipLevelButton::SkipLevelRequested.Raise();
  RestartButton::RestartRequested.Raise();
  StressController::LimitReached.Raise();
  EXPECT_THAT(journal.StageLines(), ElementsAre(GetParam().announced));

  Relaunch();  // what was flushed to the file
  // -1 marks a missing key and cannot be mistaken for the expected 4 or 5.
  EXPECT_EQ(Store().GetInt("Stage", -1), GetParam().storedAfter);
}

// A skip counts as success: it stores 5 like a real win and differs from it only in the last flag.
// Both failures leave 4 in place, so the same stage is played again.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, StageFinishTest,
    ::testing::Values(
        FinishCase{"AllTeethFixed", [] { TeethController::AllTeethFixed.Raise(); }, "StageFinished 4 1 0", 5},
        FinishCase{"Skip", [] { SkipLevelButton::SkipLevelRequested.Raise(); }, "StageFinished 4 1 1", 5},
        FinishCase{"Restart", [] { RestartButton::RestartRequested.Raise(); }, "StageFinished 4 0 0", 4},
        FinishCase{"StressLimit", [] { StressController::LimitReached.Raise(); }, "StageFinished 4 0 0", 4}),
    [](const ::testing::TestParamInfo<FinishCase>& outcome) { return std::string(outcome.param.name); });

// Here the index goes 0, failure, 0, win, 1. The next request comes only from the continue button;
// finishing a stage does not raise it.
TEST_F(StagesControllerTest, NextRequestBringsTheNextStageAfterSuccessAndTheSameAfterFailure) {
  LaunchAt(0);
  RestartButton::RestartRequested.Raise();
  ContinueButton::RequestNextStage.Raise();
  TeethController::AllTeethFixed.Raise();
  ContinueButton::RequestNextStage.Raise();
  EXPECT_THAT(journal.StageLines(),
              ElementsAre("RequestStageSpawn 0 Stage0", "StageFinished 0 0 0", "RequestStageSpawn 0 Stage0",
                          "StageFinished 0 1 0", "RequestStageSpawn 1 Stage1"));
}

// Only the choice of the stage is limited to the list. The index itself keeps counting, 12 to 13,
// while both requests bring Stage2, the last of three.
TEST_F(StagesControllerTest, PastTheEndTheLastStageRepeatsUnderTheRealIndex) {
  LaunchAt(12);
  TeethController::AllTeethFixed.Raise();
  ContinueButton::RequestNextStage.Raise();
  EXPECT_THAT(journal.StageLines(),
              ElementsAre("RequestStageSpawn 12 Stage2", "StageFinished 12 1 0", "RequestStageSpawn 13 Stage2"));
}

// The override replaces the stored 0, and the win counts from the stage that was played: 1 + 1 = 2
// is stored, not 0 + 1. The next request still brings stage 1, because the override applies again.
TEST_F(StagesControllerTest, DebugStageOverridesEveryRequest) {
  Store().SetInt("Debug_Stage", 1);
  LaunchAt(0);
  TeethController::AllTeethFixed.Raise();
  ContinueButton::RequestNextStage.Raise();
  EXPECT_THAT(journal.StageLines(),
              ElementsAre("RequestStageSpawn 1 Stage1", "StageFinished 1 1 0", "RequestStageSpawn 1 Stage1"));
  EXPECT_EQ(Store().GetInt("Stage"), 2);
}

// Hand-edited indices at the ends of the integer range: a win at the largest index saturates (the
// last stage repeats), a negative one plays the first stage and is stored back as 0.
struct OutOfRangeCase {
  const char* name;
  int stored;
  // -1 means no override: the stored index is used and this value logs nothing. Another negative
  // value such as -7 does override; it is logged and plays stage 0.
  int debugStage;
  const char* requested;
  const char* finished;
  const char* requestedAfterWin;
  int storedAfterWin;
  // Null means that the launch must log nothing containing "negative".
  const char* logged;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const OutOfRangeCase& c, std::ostream* os) { *os << c.name; }

class OutOfRangeIndexTest : public StagesControllerTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(OutOfRangeIndexTest, PlaysAStageOfTheListAndStoresAnIndexThatStaysInRange) {
  const OutOfRangeCase& c = GetParam();
  Store().SetInt("Debug_Stage", c.debugStage);
  // The capture must exist before the launch, since a negative index is reported while the
  // controller starts.
  engine::LogCapture log;
  LaunchAt(c.stored);
  // One check for both directions: with a text given it must be in the log, and with null the word
  // "negative" must be absent.
  EXPECT_EQ(c.logged != nullptr, log.Contains(c.logged ? c.logged : "negative")) << log.Text();
  TeethController::AllTeethFixed.Raise();
  ContinueButton::RequestNextStage.Raise();
  EXPECT_THAT(journal.StageLines(), ElementsAre(c.requested, c.finished, c.requestedAfterWin));
  Relaunch();
  EXPECT_EQ(Store().GetInt("Stage", -1), c.storedAfterWin);
}

// One more than this overflows a signed int, so the step after a win has to stop here.
constexpr int kMaxIndex = std::numeric_limits<int>::max();
// The two negative cases differ after the win. Both store 1, but the stored -3 is gone by then and
// Stage1 follows, while the debug value -7 still applies and brings Stage0 again.
INSTANTIATE_TEST_SUITE_P(
    Indices, OutOfRangeIndexTest,
    ::testing::Values(OutOfRangeCase{"LargestStored", kMaxIndex, -1, "RequestStageSpawn 2147483647 Stage2",
                                     "StageFinished 2147483647 1 0", "RequestStageSpawn 2147483647 Stage2", kMaxIndex,
                                     nullptr},
                      OutOfRangeCase{"LargestDebugStage", 0, kMaxIndex, "RequestStageSpawn 2147483647 Stage2",
                                     "StageFinished 2147483647 1 0", "RequestStageSpawn 2147483647 Stage2", kMaxIndex,
                                     nullptr},
                      OutOfRangeCase{"NegativeStored", -3, -1, "RequestStageSpawn 0 Stage0", "StageFinished 0 1 0",
                                     "RequestStageSpawn 1 Stage1", 1, "stored stage -3 is negative"},
                      OutOfRangeCase{"NegativeDebugStage", 0, -7, "RequestStageSpawn 0 Stage0", "StageFinished 0 1 0",
                                     "RequestStageSpawn 0 Stage0", 1, "debug stage -7 is negative"}),
    [](const ::testing::TestParamInfo<OutOfRangeCase>& index) { return std::string(index.param.name); });

// No stage is finished here, so the 0 in the file comes from the launch itself and not from a win.
// The newline count shows that the correction is reported once.
TEST_F(StagesControllerTest, NegativeStoredIndexIsStoredBackAsTheFirstStage) {
  Store().SetInt("Stage", -3);
  Store().Save();
  engine::LogCapture log;
  AddToScene<StagesController>("Stages");
  Relaunch();  // what was flushed to the file
  EXPECT_EQ(Store().GetInt("Stage", -1), 0);
  EXPECT_EQ(std::count(log.Text().begin(), log.Text().end(), '\n'), 1) << log.Text();
}

// A start request is not remembered: the second one on a running stage announces the start again,
// so listeners must cope with repeats.
TEST_F(StagesControllerTest, EveryStartRequestAnnouncesTheStart) {
  LaunchAt(2);
  StartGameButton::RequestGameStart.Raise();
  StartGameButton::RequestGameStart.Raise();
  EXPECT_THAT(journal.StageLines(), ElementsAre("RequestStageSpawn 2 Stage2", "StageStarted 2", "StageStarted 2"));
}

// The value moves by one frame's share of a second, 1/64, so a full way takes 64 announcements.
// Running 70 frames shows that the last six add none once the end is reached.
TEST_F(StagesControllerTest, StartupValueFallsAfterTheStartAndRisesAfterAWin) {
  LaunchAt(0);
  EXPECT_THAT(journal.startup, ElementsAre(1.0f));
  Frames(5);
  EXPECT_EQ(journal.startup.size(), 1u) << "the value holds while the stage waits";

  journal.Clear();
  StartGameButton::RequestGameStart.Raise();
  Frames(70);
  ASSERT_EQ(journal.startup.size(), 64u) << "one second of frames, the last one included";
  EXPECT_FLOAT_EQ(journal.startup.front(), 1 - kFrame);
  EXPECT_FLOAT_EQ(journal.startup.back(), 0);
  // Read backwards the values must rise, which means that they never go up while falling.
  EXPECT_TRUE(std::is_sorted(journal.startup.rbegin(), journal.startup.rend()));

  journal.Clear();
  TeethController::AllTeethFixed.Raise();
  Frames(70);
  ASSERT_EQ(journal.startup.size(), 64u);
  EXPECT_FLOAT_EQ(journal.startup.back(), 1);
  EXPECT_TRUE(std::is_sorted(journal.startup.begin(), journal.startup.end()));
}

// Sixteen frames down leave 1 - 16/64 = 0.75. The way back starts there, so it takes 16
// announcements and not 64, and the other 24 of the 40 frames are silent.
TEST_F(StagesControllerTest, FailureWhileTheValueFallsTurnsItBackUp) {
  LaunchAt(0);
  StartGameButton::RequestGameStart.Raise();
  Frames(16);
  RestartButton::RestartRequested.Raise();
  journal.Clear();
  Frames(40);
  ASSERT_EQ(journal.startup.size(), 16u);
  EXPECT_FLOAT_EQ(journal.startup.back(), 1);
}

// No stages controller is in the scene: the debug action writes the store on its own, and the
// value survives the relaunch only because it was flushed.
TEST_F(StagesControllerTest, DebugLevelStoresTheChosenStage) {
  auto& debug = AddToScene<DebugLevel>("Debug");
  debug.level = 7;
  debug.Perform();
  Relaunch();
  EXPECT_EQ(Store().GetInt("Stage"), 7);
}

}  // namespace
}  // namespace game
