// The task row in the whole game: the bot plays a stage whose teeth carry several kinds (the
// kinds without mechanics yet are fixed by hand as their cleaning stage comes), and after every
// change of cleaning stage the "tasks" query answers exactly the kinds spawned, the finished
// ones checked, the current one highlighted with the count of its teeth still to fix.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/automation/game_queries.h"
#include "game/automation/stage_flow_watch.h"
#include "game/config/stage_config.h"
#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"
#include "scenario/whole_game_fixture.h"

namespace game {
namespace {

using nlohmann::json;
using Issue = ToothIssueDefinition;

class TaskRowScenarioTest : public testing_support::WholeGameTest {
 protected:
  json Tasks() {
    for (GameQuery& query : GameQueries(*runtime, watch))
      if (query.name == "tasks") return query.answer(json::object());
    return nullptr;
  }
  TeethController& Teeth() { return *runtime->FindObjectOfType<TeethController>(); }
  std::vector<Tooth*> ReadyTeeth(Issue kind) {
    std::vector<Tooth*> ready;
    for (Tooth* tooth : Teeth().ParticipatingTeeth())
      if (tooth->IsReadyToClean() && tooth->CheckIfAffectedByIssue(kind)) ready.push_back(tooth);
    return ready;
  }

  // What the row must say while `current` is worked on (None: after the last task).
  void ExpectRowMatches(Issue current) {
    const std::vector<Issue>& spawned = Teeth().IssuesOnLevel();
    const json answer = Tasks();
    SCOPED_TRACE(answer.dump());
    ASSERT_EQ(answer["tasks"].size(), spawned.size());
    const auto at = std::find(spawned.begin(), spawned.end(), current);
    const std::size_t currentIndex = static_cast<std::size_t>(at - spawned.begin());
    for (std::size_t k = 0; k < spawned.size(); ++k) {
      const json& task = answer["tasks"][k];
      EXPECT_EQ(task["kind"], IssueName(spawned[k]));
      EXPECT_EQ(task["done"], k < currentIndex);
      EXPECT_EQ(task["current"], k == currentIndex);
      const bool counted = k == currentIndex && current != Issue::Engravings;
      // The count of teeth still to fix, which stays at 1 while the last one is being fixed.
      if (counted) {
        EXPECT_EQ(task["count"], std::max<std::size_t>(1, ReadyTeeth(current).size()));
      } else {
        EXPECT_TRUE(task["count"].is_null());
      }
    }
  }

  StageFlowWatch watch;
};

TEST_F(TaskRowScenarioTest, AfterEveryCleaningStageChangeTheRowShowsTheKindsSpawned) {
  Launch(0);
  // The first stage's two plaque teeth, and kinds whose mechanics are placeholders still.
  StageConfig& stage = *runtime->container().Resolve<StageList>()[0];
  stage.teethIssues.insert(
      stage.teethIssues.end(),
      {{12, Issue::Caries, ""}, {22, Issue::Caries, ""}, {33, Issue::Braces, ""}, {35, Issue::Engravings, ""}});
  std::vector<Issue> changes;
  bool changed = false;
  const engine::Subscription heard = TeethController::CleaningStageChanged.Subscribe([&](Issue current, Issue, int) {
    changes.push_back(current);
    changed = true;
  });
  AutoplayBot& bot = AddBot(1);
  double sinceFix = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        // A frame after each change every position has heard it.
        if (changed && !changes.empty()) {
          changed = false;
          ExpectRowMatches(changes.back());
        }
        const Issue current = Teeth().CurrentCleaningStage();
        sinceFix += kFrame;
        if (current != Issue::Plaque && current != Issue::None && sinceFix > 0.5) {
          sinceFix = 0;
          if (const std::vector<Tooth*> ready = ReadyTeeth(current); !ready.empty()) {
            ready.front()->MarkIssueAsFixed(current);
            // The count went down with the fix, or the last fix moved the row on.
            ExpectRowMatches(Teeth().CurrentCleaningStage());
          }
        }
        return bot.Done();
      },
      240))
      << "the stage did not end in four minutes";
  EXPECT_EQ(changes, (std::vector<Issue>{Issue::Plaque, Issue::Caries, Issue::Braces, Issue::Engravings, Issue::None}));
  EXPECT_EQ(bot.Results().at(0).outcome, StageOutcome::Success);
  EXPECT_FALSE(HasFailure()) << "the row disagreed with the spawned kinds";
}

}  // namespace
}  // namespace game
