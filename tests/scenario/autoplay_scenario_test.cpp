// The autoplay bot playing the real game headless: it clears a plaque stage, which then finishes
// with success and stores the next index; worked without a pause at a stressful stage, the client's
// stress limit fails the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/automation/issue_targets.h"
#include "game/teeth/teeth_controller.h"
#include "game/ui/restart_button.h"
#include "scenario/whole_game_fixture.h"

namespace game {
namespace {

using testing_support::ShippedStageIndex;
using testing_support::WholeGameTest;

TEST_F(WholeGameTest, BotClearsAPlaqueStageThatFinishesWithSuccessAndStoresTheNextIndex) {
  Launch(3);  // a returning player on the fourth stage: plaque on several teeth, a stressable client
  const AutoplaySkill skill{0.85f, 0.25f, 0.7f};
  AutoplayBot& bot = AddBot(1, skill);
  ASSERT_TRUE(RunUntil([&bot] { return bot.Done(); }, 240)) << "the stage did not end in four minutes";

  ASSERT_EQ(bot.Results().size(), 1u);
  const AutoplayStageResult& result = bot.Results()[0];
  EXPECT_EQ(result.index, 3);
  EXPECT_EQ(result.outcome, StageOutcome::Success);
  EXPECT_EQ(flow, (std::vector<std::string>{"requested 3", "started 3", "finished 3 success"}))
      << "the bot started the waiting stage itself";
  EXPECT_EQ(store.GetInt(StagesController::kStageKey), 4) << "the next stage is stored";
  EXPECT_EQ(stressLimits, 0);
  // It rested before the client had enough: the peak stays near where it lifts the finger.
  EXPECT_GT(result.peakStress, 0.2f);
  EXPECT_LT(result.peakStress, skill.PauseLevel() + 0.05f);
  EXPECT_GT(result.fragmentsKnockedOff, 0);
  EXPECT_GT(result.seconds, 1);
  EXPECT_EQ(runtime->FindObjectOfType<TeethController>()->CurrentCleaningStage(), ToothIssueDefinition::None);
}

TEST_F(WholeGameTest, WorkingWithoutPauseAtAStressfulStageFailsItThroughTheStressLimit) {
  // A late stage: plaque on many teeth first, and a client who stresses quickly.
  Launch(ShippedStageIndex("stage_57"));
  AutoplayBot& bot = AddBot(1, AutoplaySkill{1, 0.1f, 0});
  ASSERT_TRUE(RunUntil([&bot] { return bot.Done(); }, 120));

  const AutoplayStageResult& result = bot.Results().at(0);
  EXPECT_EQ(result.outcome, StageOutcome::Failed);
  const std::string stage = std::to_string(ShippedStageIndex("stage_57"));
  EXPECT_EQ(flow,
            (std::vector<std::string>{"requested " + stage, "started " + stage, "finished " + stage + " failure"}));
  EXPECT_EQ(stressLimits, 1);
  EXPECT_FLOAT_EQ(result.peakStress, 1);
  EXPECT_EQ(store.GetInt(StagesController::kStageKey), ShippedStageIndex("stage_57")) << "a failure stores nothing";
  EXPECT_GT(result.fragmentsKnockedOff, 0) << "the bot was working, not idling";
  // 0.3 per second times the stage's 0.8 reaches the limit of 1.1 after 4.6 s of work.
  EXPECT_GT(result.seconds, 4.5);
  EXPECT_FALSE(WorkLeft(*runtime->FindObjectOfType<TeethController>()).empty())
      << "the stage must have failed before the plaque was gone";
}

}  // namespace
}  // namespace game
