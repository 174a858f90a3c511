// The bot playing each new kind's intro stage and the mixed stage through the finger, on several
// seeds: it wins, and its result names every kind with the teeth it fixed. And the channels of one
// tooth of each kind come in the order the work does them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/issues/braces/braces.h"
#include "game/issues/cavities/hole.h"
#include "game/issues/shaping/sharpening.h"
#include "game/issues/shaping/sharpening_fragment.h"
#include "game/teeth/tooth.h"
#include "scenario/whole_game_fixture.h"

namespace game {
namespace {

using Issue = ToothIssueDefinition;
using testing_support::WholeGameTest;

// Where the shipped stage list has them.
const int kCavitiesIntro = testing_support::ShippedStageIndex("cavities_intro");
const int kShapingIntro = testing_support::ShippedStageIndex("shaping_intro");
const int kBracesIntro = testing_support::ShippedStageIndex("braces_intro");
const int kMixedStudio = testing_support::ShippedStageIndex("mixed_studio");

class IssueKindsScenarioTest : public WholeGameTest {
 protected:
  const AutoplayStageResult& Play(int stage, unsigned seed) {
    Launch(stage);
    engine::Random::InitState(seed);
    AutoplayBot& bot = AddBot(1);
    bot.seed = seed;
    EXPECT_TRUE(RunUntil([&bot] { return bot.Done(); }, 180)) << "stage " << stage << " seed " << seed;
    static const AutoplayStageResult kNone;
    return bot.Results().empty() ? kNone : bot.Results().front();
  }
};

TEST_F(IssueKindsScenarioTest, TheBotWinsEachIntroStageAndTheMixedStageOnSeveralSeeds) {
  struct Case {
    int stage;
    std::vector<Issue> kinds;
  };
  const Case cases[] = {
      {kCavitiesIntro, {Issue::Caries}},
      {kShapingIntro, {Issue::ShapeChange}},
      {kBracesIntro, {Issue::Braces}},
      {kMixedStudio, {Issue::Plaque, Issue::Caries, Issue::Braces, Issue::ShapeChange}},
  };
  for (const Case& c : cases)
    for (const unsigned seed : {1u, 7u, 31u}) {
      SCOPED_TRACE("stage " + std::to_string(c.stage) + " seed " + std::to_string(seed));
      const AutoplayStageResult& result = Play(c.stage, seed);
      EXPECT_EQ(result.outcome, StageOutcome::Success);
      ASSERT_EQ(result.kinds.size(), c.kinds.size());
      for (std::size_t i = 0; i < c.kinds.size(); ++i) {
        EXPECT_EQ(result.kinds[i].kind, c.kinds[i]);
        EXPECT_GT(result.kinds[i].teethFixed, 0);
        EXPECT_GT(result.kinds[i].pieces, 0) << IssueName(c.kinds[i]);
      }
      runtime.reset();
    }
}

TEST_F(IssueKindsScenarioTest, OneToothsChannelsComeInTheOrderOfTheWork) {
  struct Case {
    int stage;
    Issue kind;
    std::vector<std::string> expected;  // the tooth's own events, in order, "progress" at least once
  };
  const Case cases[] = {
      {kCavitiesIntro, Issue::Caries, {"ready", "progress", "done", "issue fixed", "tooth fixed"}},
      {kShapingIntro, Issue::ShapeChange, {"ready", "progress", "done", "issue fixed", "tooth fixed"}},
      {kBracesIntro, Issue::Braces, {"ready", "progress", "done", "issue fixed", "tooth fixed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(IssueName(c.kind));
    // Events of the kind; the issue's own channels carry no tooth (0), and the bot works one tooth
    // at a time, so before the first fix they are that tooth's.
    std::vector<std::pair<std::string, int>> events;
    engine::Subscriptions watch;
    watch += Tooth::ReadyToClean.Subscribe([&](Tooth& tooth, Issue issue) {
      if (issue == c.kind) events.emplace_back("ready", tooth.toothId);
    });
    watch += Tooth::IssueFixed.Subscribe([&](Tooth& tooth, Issue issue) {
      if (issue == c.kind) events.emplace_back("issue fixed", tooth.toothId);
    });
    watch += Tooth::ToothFixed.Subscribe([&](Tooth& tooth) { events.emplace_back("tooth fixed", tooth.toothId); });
    auto progress = [&events] { events.emplace_back("progress", 0); };
    auto done = [&events] { events.emplace_back("done", 0); };
    watch += Hole::ProgressChanged.Subscribe([progress](float) { progress(); });
    watch += Hole::Removed.Subscribe(done);
    watch += SharpeningFragment::Removed.Subscribe([progress](bool) { progress(); });
    watch += Sharpening::Removed.Subscribe(done);
    watch += Braces::RegisterAsNeighbour.Subscribe([progress](Braces&, int) { progress(); });
    watch += Braces::Attached.Subscribe(done);
    ASSERT_EQ(Play(c.stage, 5).outcome, StageOutcome::Success);

    // The first tooth fixed, and what happened from its readiness on, without the other teeth's.
    const auto firstFix =
        std::find_if(events.begin(), events.end(), [](const auto& e) { return e.first == "issue fixed"; });
    ASSERT_NE(firstFix, events.end());
    const int tooth = firstFix->second;
    std::vector<std::string> seen;
    for (const auto& [name, id] : events) {
      if (id != 0 && id != tooth) continue;
      if (name == "progress" && !seen.empty() && seen.back() == "progress") continue;
      if (seen.empty() && name != "ready") continue;
      seen.push_back(name);
      if (name == "tooth fixed") break;
    }
    // A bracket attaches at once; the neighbour call that follows is its only progress.
    std::vector<std::string> expected = c.expected;
    if (c.kind == Issue::Braces) std::swap(expected[1], expected[2]);
    EXPECT_EQ(seen, expected);
    runtime.reset();
  }
}

}  // namespace
}  // namespace game
