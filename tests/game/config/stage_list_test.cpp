// The shipped stage list read whole through the game's reader: a new player meets every kind alone
// in a teaching stage before any stage mixes it in, no stage asks for more than five kinds, bonus
// stages come at a steady rhythm, the clients take turns and the stress climbs along the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/base/config_reader.h"
#include "game/config/client_config.h"
#include "game/config/stage_config.h"

namespace game {
namespace {

using Issue = ToothIssueDefinition;

// The kinds a stage can bring: its fixed placements and every random count that can be above 0.
std::set<Issue> KindsOf(const StageConfig& stage) {
  std::set<Issue> kinds;
  for (const ToothIssue& placed : stage.teethIssues)
    if (placed.issue != Issue::None) kinds.insert(placed.issue);
  // A count is possible when either bound is above 0: 0 and 2 adds the kind, and so do swapped
  // bounds such as 2 and 0, while 0 and 0 adds nothing.
  auto random = [&kinds](Issue issue, int min, int max) {
    if (std::max(min, max) > 0) kinds.insert(issue);
  };
  // The top and bottom counts of a kind go into the same set, so plaque in both still counts as
  // one kind.
  random(Issue::Plaque, stage.topPlagueMin, stage.topPlagueMax);
  random(Issue::Plaque, stage.botPlagueMin, stage.botPlagueMax);
  random(Issue::Caries, stage.topCariesMin, stage.topCariesMax);
  random(Issue::Caries, stage.botCariesMin, stage.botCariesMax);
  random(Issue::Decay, stage.topDecayedMin, stage.topDecayedMax);
  random(Issue::Decay, stage.botDecayedMin, stage.botDecayedMax);
  random(Issue::GoldenGrill, stage.topGoldenGrillsMin, stage.topGoldenGrillsdMax);
  random(Issue::GoldenGrill, stage.botGoldenGrillsMin, stage.botGoldenGrillsdMax);
  return kinds;
}

class StageListTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so the list is loaded afresh and no test sees
  // another's stages.
  StageListTest() : stages(AssetLoader().Load<StagesInstaller>("stages/stages_installer").stages_control) {}
  StageList stages;
};

TEST_F(StageListTest, EveryKindIsTaughtAloneWithItsGestureBeforeAnyStageMixesItIn) {
  ASSERT_GE(stages.size(), 60u);
  const std::vector<Issue> taughtOrder = {Issue::Plaque,      Issue::Caries, Issue::Decay,     Issue::GoldenGrill,
                                          Issue::ShapeChange, Issue::Braces, Issue::Engravings};
  std::vector<Issue> met;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const StageConfig& stage = *stages[i];
    const std::set<Issue> kinds = KindsOf(stage);
    SCOPED_TRACE("stage " + std::to_string(i + 1));
    EXPECT_FALSE(kinds.empty());
    EXPECT_LE(kinds.size(), 5u) << "a stage asks for five kinds at most";
    for (const Issue kind : kinds) {
      // Kinds already met are skipped, so the three checks below apply to a kind's first stage
      // alone. Once Plaque is in met, a later stage may mix it with others, but a stage bringing
      // two new kinds fails the size check for both.
      if (std::find(met.begin(), met.end(), kind) != met.end()) continue;
      EXPECT_EQ(kinds.size(), 1u) << IssueName(kind) << " is first met beside other kinds";
      EXPECT_NE(stage.tutorialGesture, TutorialGesture::None) << IssueName(kind) << " is first met without the hand";
      EXPECT_LE(stage.stress, 0.2f) << IssueName(kind) << " is taught under real stress";
      met.push_back(kind);
    }
  }
  // The met list grows in the order kinds first turn up, so this one comparison catches a wrong
  // order, a kind that never comes and a kind missing from taughtOrder.
  EXPECT_EQ(met, taughtOrder);
}

TEST_F(StageListTest, BonusStagesComeSteadilyAndTheRepeatingLastStageIsNotOne) {
  std::vector<std::size_t> bonus;
  for (std::size_t i = 0; i < stages.size(); ++i)
    if (stages[i]->bonusLevel) bonus.push_back(i);
  // A list of 60 stages needs at least 60 / 6 = 10 bonus stages. For six stages or more this also
  // ends the test before front() could read an empty vector.
  ASSERT_GE(bonus.size(), stages.size() / 6);
  // Indexes count from 0, so 5 means that the first bonus is stage 6 at the latest.
  EXPECT_LE(bonus.front(), 5u);
  for (std::size_t b = 1; b < bonus.size(); ++b) {
    // A distance of 4 to 6 leaves three to five ordinary stages between two bonuses.
    EXPECT_GE(bonus[b] - bonus[b - 1], 4u) << "stage " << bonus[b] + 1;
    EXPECT_LE(bonus[b] - bonus[b - 1], 6u) << "stage " << bonus[b] + 1;
  }
  EXPECT_FALSE(stages.back()->bonusLevel) << "past the end the last stage repeats, and would pay a bonus forever";
}

TEST_F(StageListTest, ClientsTakeTurnsAndEveryOneOfThemComes) {
  std::set<std::string> clients;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const std::string& view = stages[i]->client->view;
    clients.insert(view);
    // The first stage has no neighbour before it, and an empty view is exempt, so two walk-ins in
    // a row pass. The same view on both sides of a walk-in passes too, since only direct
    // neighbours are compared.
    if (i > 0 && !view.empty()) {
      EXPECT_NE(view, stages[i - 1]->client->view) << "stage " << i + 1;
    }
  }
  clients.erase("");  // a walk-in client borrows a random body
  EXPECT_GE(clients.size(), 8u);
}

TEST_F(StageListTest, StressClimbsAlongTheListAndBonusStagesStayCalm) {
  std::vector<float> stress;
  for (const auto& stage : stages) {
    if (stage->bonusLevel) {
      EXPECT_EQ(stage->stress, 0);
    } else {
      stress.push_back(stage->stress);
    }
  }
  // The division rounds down and the last part takes the remainder: 50 ordinary stages give 16, so
  // the parts cover 0 to 15, 16 to 31 and 32 to 49. Comparing means lets a single stage dip
  // without failing the test.
  const std::size_t third = stress.size() / 3;
  auto mean = [&stress](std::size_t from, std::size_t to) {
    float sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += stress[i];
    // The range must not be empty. With fewer than three ordinary stages third is 0, and 0 / 0
    // gives NaN, for which EXPECT_LT fails.
    return sum / static_cast<float>(to - from);
  };
  EXPECT_LT(mean(0, third), mean(third, 2 * third));
  EXPECT_LT(mean(third, 2 * third), mean(2 * third, stress.size()));
}

}  // namespace
}  // namespace game
