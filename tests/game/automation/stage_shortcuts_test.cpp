// The development shortcuts and the bot's reading of the stage flow: the watch follows the stage
// flow's channels, and moving on starts a waiting stage or requests the next one after a finish;
// the "autoplay" command's skill is read strictly; the bot's stress pause makes sense for every patience.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/automation/autoplay_bot.h"
#include "game/automation/game_queries.h"
#include "game/automation/stage_flow_watch.h"
#include "game/config/stage_config.h"
#include "game/stages/stages_controller.h"
#include "game/ui/continue_button.h"
#include "game/ui/start_game_button.h"

namespace game {
namespace {

// No stage runs here. The fixture listens on the two buttons' channels and notes which one Advance
// raised; nothing answers them, so an advance by itself leaves the watch's phase as it was.
class StageShortcutsTest : public ::testing::Test {
 protected:
  StageShortcutsTest() {
    _subscriptions += StartGameButton::RequestGameStart.Subscribe([this] { pressed.push_back("start"); });
    _subscriptions += ContinueButton::RequestNextStage.Subscribe([this] { pressed.push_back("continue"); });
  }
  std::vector<std::string> pressed;  // the buttons the shortcuts stood in for
  StageConfig config;

 private:
  engine::Subscriptions _subscriptions;
};

TEST_F(StageShortcutsTest, WatchFollowsTheStageFlowAndMovesItOn) {
  // Must exist before the first raise, since it learns the stage from the events alone; until one
  // comes it reports Unknown and index -1.
  StageFlowWatch watch;
  struct Step {
    const char* what;
    std::function<void()> raise;
    StagePhase phase;
    int index;
    const char* advance;  // the button Advance stands in for, "" for none
  };
  // The rows share one watch and build on each other, so their order matters: each starts from the
  // phase the row above left behind.
  const Step steps[] = {
      {"nothing heard yet: a request is asked for", [] {}, StagePhase::Unknown, -1, "continue"},
      {"a requested stage waits to be started", [this] { StagesController::RequestStageSpawn.Raise(4, config); },
       StagePhase::Requested, 4, "start"},
      {"a running stage is left alone", [this] { StagesController::StageStarted.Raise(4, config); },
       StagePhase::Started, 4, ""},
      {"a failed stage asks for the next request", [] { StagesController::StageFinished.Raise(4, false, false); },
       StagePhase::Finished, 4, "continue"},
      {"so does a won one",
       [this] {
         // The whole cycle runs again with the same index, so Finished is reached anew and a
         // success has to replace the failure before it.
         StagesController::RequestStageSpawn.Raise(4, config);
         StagesController::StageStarted.Raise(4, config);
         StagesController::StageFinished.Raise(4, true, false);
       },
       StagePhase::Finished, 4, "continue"},
  };
  for (const Step& step : steps) {
    step.raise();
    EXPECT_EQ(watch.Phase(), step.phase) << step.what;
    EXPECT_EQ(watch.StageIndex(), step.index) << step.what;
    pressed.clear();
    // Advance returns whether it raised a button, which makes false right only while a stage is
    // running.
    EXPECT_EQ(watch.Advance(), std::string(step.advance) != "") << step.what;
    EXPECT_EQ(pressed,
              std::string(step.advance).empty() ? std::vector<std::string>{} : std::vector<std::string>{step.advance})
        << step.what;
  }
  EXPECT_TRUE(watch.LastSuccess());
  EXPECT_FALSE(watch.LastSkipped());
}

TEST(AutoplaySkillReading, FieldsOverTheDefaultsAndClearErrors) {
  struct Case {
    const char* json;
    bool ok;
    const char* errorPart;  // part of the error, for the bad ones
  };
  // Null and an empty object both mean all defaults, and 0 is an accepted patience. A value out of
  // range, of the wrong type or under an unknown name fails the whole reading, with an error that
  // names the field.
  const Case cases[] = {
      {"null", true, ""},
      {R"({})", true, ""},
      {R"({"precision": 0.5, "reaction": 1.5, "patience": 0})", true, ""},
      {R"({"precision": 1.5})", false, "precision"},
      {R"({"reaction": -1})", false, "reaction"},
      {R"({"patience": "high"})", false, "patience"},
      {R"({"speed": 3})", false, "no field \"speed\""},
      {R"([0.5])", false, "object"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto skill = ReadAutoplaySkill(nlohmann::json::parse(c.json), error);
    EXPECT_EQ(skill.has_value(), c.ok) << c.json;
    if (!c.ok) {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.json << " gave: " << error;
    }
  }
  std::string error;
  const auto read = ReadAutoplaySkill(nlohmann::json::parse(R"({"precision": 0.5, "patience": 0})"), error);
  ASSERT_TRUE(read);
  EXPECT_FLOAT_EQ(read->precision, 0.5f);
  EXPECT_FLOAT_EQ(read->reaction, AutoplaySkill{}.reaction) << "an absent field keeps its default";
  EXPECT_FLOAT_EQ(read->patience, 0);
}

TEST(AutoplaySkillPause, PatienceDecidesWhetherAndHowLongTheBotRests) {
  // Shown stress never exceeds 1, so patience 0 never pauses.
  EXPECT_GT((AutoplaySkill{0.9f, 0.2f, 0}.PauseLevel()), 1);
  // Starting at 1, the top of the shown stress, makes the first comparison demand that even a
  // patience of 0.1 gives a pause that can happen.
  float previousPause = 1;
  for (const float patience : {0.1f, 0.4f, 0.7f, 1.0f}) {
    const AutoplaySkill skill{0.9f, 0.2f, patience};
    EXPECT_LT(skill.PauseLevel(), previousPause) << "more patience pauses earlier: " << patience;
    // The gap between the two levels keeps the bot from switching between work and rest at a
    // single value. A resume level below 0 could never be reached, and the bot would rest for
    // good.
    EXPECT_LT(skill.ResumeLevel(), skill.PauseLevel()) << "it waits for the client to calm down: " << patience;
    EXPECT_GE(skill.ResumeLevel(), 0) << patience;
    previousPause = skill.PauseLevel();
  }
}

TEST(AutoplayResults, StageLineCarriesEveryFigure) {
  const AutoplayStageResult result{
      3,      StageOutcome::Failed,
      12.345, 1.0f,
      57,     {{ToothIssueDefinition::Plaque, 2, 50}, {ToothIssueDefinition::Destruction, 1, 0}}};
  // The line is for reading: 12.345 is rounded to 12.35, one tooth is singular, and a kind with 0
  // pieces leaves the count out. The JSON below keeps 12.345 and writes the 0.
  EXPECT_EQ(FormatStageLine(result),
            "stage 3: failed, 12.35 s, peak stress 1.00, 57 fragments knocked off, Plaque 2 teeth 50 crumbs, "
            "Destruction 1 tooth");
  EXPECT_EQ(ToJson(result), nlohmann::json::parse(R"({"index": 3, "outcome": "failed", "seconds": 12.345,
      "peak_stress": 1.0, "fragments": 57, "kinds": [{"kind": "Plaque", "teeth": 2, "pieces": 50},
      {"kind": "Destruction", "teeth": 1, "pieces": 0}]})"));
}

}  // namespace
}  // namespace game
