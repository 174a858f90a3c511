/*
 * Drives a StressController frame by frame and checks how its level rises, waits, falls and
 * resets. A stage request sets the rate, the announced cleaning stage decides whether stress is
 * allowed, and a working tool, or the finger during a tooth pull, raises the level on the next
 * frames. The tests read the result in two places: the controller's own level, which can go below
 * 0 or above 1, and the values sent on LevelChanged, which are clamped. A stage must be requested
 * and its cleaning stage announced before work can raise anything.
 */
#include "game/client/stress_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "game/config/stage_config.h"
#include "game/config/stress_config.h"
#include "game/issues/extraction/dead_tooth.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/tools/tool.h"

namespace game {
namespace {

using Issue = ToothIssueDefinition;

// A runtime with the stress controller of a stage whose stress is `stageStress`, requested but
// with no cleaning stage announced yet. Frames are an eighth of a second, so the 0.5 s wait is
// exactly four frames.
class StressFixture : public ::testing::Test {
 protected:
  // A power of two, so adding up frames gives exact times with no rounding at the edge of the
  // wait.
  static constexpr float kFrame = 0.125f;

  void SetUp() override { Build(StressConfig{}); }

  // The config is bound before the controller is created, so that the controller can be given it.
  // Recording starts after that, and `levels` and `limits` hold only what is raised from then on.
  void Build(const StressConfig& config) {
    _runtime.container().BindInstance(std::make_shared<StressConfig>(config));
    _controller = &_runtime.CreateObject("Stress").AddComponent<StressController>();
    _subscriptions += StressController::LevelChanged.Subscribe([this](float level) { levels.push_back(level); });
    _subscriptions += StressController::LimitReached.Subscribe([this] { ++limits; });
  }

  void RequestStage(float stageStress) {
    StageConfig stage;
    stage.stress = stageStress;
    StagesController::RequestStageSpawn.Raise(0, stage);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) _runtime.Step(kFrame);
  }

  float Level() const { return _controller->CurrentStressLevel(); }

  engine::Runtime _runtime;
  StressController* _controller = nullptr;
  engine::Subscriptions _subscriptions;
  std::vector<float> levels;
  int limits = 0;
};

TEST_F(StressFixture, WorkRaisesByTheStageRateAndAPauseWaitsBeforeFalling) {
  RequestStage(2);
  TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 1);
  Tool::Working.Raise(true);
  Frames(3);  // 0.375 s at 0.2 x 2 per second
  EXPECT_NEAR(Level(), 0.15f, 1e-5f);

  Tool::Working.Raise(false);
  // The frame that uses up the wait does not lower the level yet. The fifth one does, by 0.5 x
  // 0.125 = 0.0625, from 0.15 to 0.0875.
  Frames(4);  // 0.5 s: the wait runs out on the last of these frames
  EXPECT_NEAR(Level(), 0.15f, 1e-5f) << "the level holds during the pause";
  Frames(1);
  EXPECT_NEAR(Level(), 0.0875f, 1e-5f) << "then it falls at 0.5 per second";
  // The first of these leaves 0.025, and the second would give -0.0375 and is clamped to 0.
  Frames(2);
  EXPECT_FLOAT_EQ(Level(), 0) << "never below 0 while stress is allowed";
}

TEST_F(StressFixture, TheLimitFailsOnceShowsAFullBarAndRestartsFromZero) {
  RequestStage(1);
  TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 1);
  Tool::Working.Raise(true);
  Frames(40);  // 5 s of work: the level is 1.0, the bar is full
  EXPECT_NEAR(Level(), 1.0f, 1e-4f);
  EXPECT_NEAR(levels.back(), 1.0f, 1e-4f);
  int more = 0;
  // Each frame adds 0.025, so 1.1 is due after four more. Rounding may shift that by one frame,
  // and the cap of ten ends the loop if the limit is not reached.
  while (limits == 0 && more < 10) {
    Frames(1);
    ++more;
  }
  EXPECT_EQ(limits, 1);
  EXPECT_NEAR(more, 4, 1) << "5.5 s of work reach the limit of 1.1";
  EXPECT_FLOAT_EQ(Level(), 0) << "the level restarts from 0";
  for (float level : levels) EXPECT_LE(level, 1.0f) << "LevelChanged never carries more than 1";
  // In the failing frame the two readings differ on purpose: the channel carries 1 while the
  // controller's level is already 0.
  EXPECT_FLOAT_EQ(levels.back(), 1.0f) << "the frame that fails shows a full bar";
}

TEST_F(StressFixture, StageRequestAndEndResetTheLevelAndAStressFreeStageNeverRises) {
  RequestStage(1);
  TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 1);
  Tool::Working.Raise(true);
  Frames(10);
  ASSERT_GT(Level(), 0);

  levels.clear();
  // No frame runs between this and the checks, so the reset and its announcement happen inside the
  // signal itself.
  StagesController::StageFinished.Raise(0, true, false);
  EXPECT_FLOAT_EQ(Level(), 0);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_FLOAT_EQ(levels[0], 0);

  RequestStage(0);
  Frames(10);
  EXPECT_FLOAT_EQ(Level(), 0) << "a stage stress of 0 never raises the level";
  // The finish above left levels[0], so the entry after it is the one raised by the request.
  EXPECT_EQ(levels[1], 0) << "the request announces 0";
}

TEST_F(StressFixture, OnlyStressfulCleaningStagesRaiseTheLevel) {
  StressConfig config;
  config.issuesWithNoStress = {Issue::Caries, Issue::Braces};
  // SetUp has already built a controller with the default config. It and the subscriptions must go
  // first, or two controllers would answer the same signals and every level would be recorded
  // twice.
  _runtime.DestroyImmediate(_controller->gameObject());
  _subscriptions.Clear();
  Build(config);
  struct Case {
    Issue stage;
    bool rises;
  };
  const Case cases[] = {{Issue::Plaque, true},  {Issue::Caries, false}, {Issue::Decay, true},
                        {Issue::Braces, false}, {Issue::None, false},   {Issue::ShapeChange, true}};
  for (const Case& c : cases) {
    // The request puts the level back to 0, so no case inherits the level of the one before.
    RequestStage(1);
    TeethController::CleaningStageChanged.Raise(c.stage, Issue::None, 1);
    Tool::Working.Raise(true);
    // Two frames are 0.25 s: a rise of 0.2 x 0.25 = 0.05, or a fall of 0.5 x 0.25 = 0.125. In a
    // stress-free stage the fall begins at once, without the half-second wait.
    Frames(2);
    if (c.rises) {
      EXPECT_NEAR(Level(), 0.05f, 1e-5f) << "stage " << IssueName(c.stage);
    } else {
      EXPECT_NEAR(Level(), -0.125f, 1e-5f) << "stage " << IssueName(c.stage) << " only lowers it, with no lower clamp";
      EXPECT_FLOAT_EQ(levels.back(), 0) << "the channel still carries it clamped";
    }
  }

  // After a stress-free stage the level sits below 0; the first frame allowed to stress clamps it.
  TeethController::CleaningStageChanged.Raise(Issue::Caries, Issue::None, 1);
  Frames(2);
  ASSERT_LT(Level(), 0);
  TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 1);
  // With the tool off nothing can raise the level, so the 0 comes from the clamp alone.
  Tool::Working.Raise(false);
  Frames(1);
  EXPECT_FLOAT_EQ(Level(), 0);
}

TEST_F(StressFixture, PullingADecayedToothStressesWhileTheFingerIsDown) {
  RequestStage(1);
  TeethController::CleaningStageChanged.Raise(Issue::Decay, Issue::None, 1);
  DeadTooth::RemovingStarted.Raise();

  engine::Input::PressFinger({100, 100});
  Frames(4);
  EXPECT_NEAR(Level(), 0.1f, 1e-5f) << "the finger alone stresses, touching nothing";

  engine::Input::ReleaseFinger();
  Tool::Working.Raise(true);
  Frames(1);
  EXPECT_NEAR(Level(), 0.1f, 1e-5f) << "with the finger up a working tool does not stress during the pull";

  DeadTooth::Removed.Raise();
  // Raised again after the pull, so the check does not depend on whether the value sent during the
  // pull is kept.
  Tool::Working.Raise(true);
  Frames(1);
  EXPECT_NEAR(Level(), 0.125f, 1e-5f) << "after the pull the tool decides again";
}

TEST_F(StressFixture, AFingerStillDownWhenThePullEndsStressesNoMore) {
  RequestStage(1);
  TeethController::CleaningStageChanged.Raise(Issue::Decay, Issue::None, 1);
  DeadTooth::RemovingStarted.Raise();
  engine::Input::PressFinger({100, 100});
  Frames(4);
  const float pulled = Level();
  ASSERT_GT(pulled, 0);
  // The tooth comes out under the held finger; no tool has worked since.
  DeadTooth::Removed.Raise();
  // 7.5 s is far more than the half-second wait plus the two frames that a level of 0.1 needs to
  // fall to 0.
  Frames(60);
  EXPECT_LT(Level(), pulled) << "the level must fall once the tooth is out, however long the finger stays down";
  // The finger state is static and outlives the fixture; left down, it would reach the next test.
  engine::Input::ReleaseFinger();
}

}  // namespace
}  // namespace game
