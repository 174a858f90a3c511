// The balance report's figures: the recorder gives each cleaning stage its own time, stress and
// gold from the game's channels; the table sums plays per stage and kind; the skin prices follow
// the game's price rule and are set against the gold along the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/time.h"
#include "game/client/stress_controller.h"
#include "game/config/stage_config.h"
#include "game/economy/gold_controller.h"
#include "game/issues/engraving/engrave_controller.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "tools/balance_report/balance_table.h"
#include "tools/balance_report/play_record.h"
#include "tools/balance_report/skin_prices.h"
#include "tools/balance_report/upgrade_arrivals.h"
#include "tests/support/scratch_folder.h"

namespace balance {
namespace {

using game::ToothIssueDefinition;
using Kind = ToothIssueDefinition;

// Raises the channels a stage raises, in the game's order, with game time stepped between them.
class RecorderTest : public ::testing::Test {
 protected:
  // Game time is static state shared by the whole process, so it is reset before each test.
  void SetUp() override { engine::Time::Reset(); }
  void Advance(float seconds) { engine::Time::BeginFrame(seconds); }
  // Both tests raise this before the start, so the recorder hears the kinds before StageStarted.
  void Build(std::vector<Kind> kinds) { game::TeethController::DefinedLevelIssues.Raise(kinds); }
  // The config is default-built; it only fills the channel's second argument, as these tests look
  // at the index alone.
  void Start(int index) { game::StagesController::StageStarted.Raise(index, _config); }
  // None as `previous` opens the stage's first kind, and None as `current` closes its last one.
  // Any other pair closes one kind and opens the next at the same moment.
  void Clean(Kind current, Kind previous) { game::TeethController::CleaningStageChanged.Raise(current, previous, 1); }
  // The finish goes out before the stage's gold. A caller that has not closed the last kind with
  // Clean(None, ...) leaves it open when the finish arrives.
  void Finish(int index, bool success, int stageGold) {
    game::StagesController::StageFinished.Raise(index, success, false);
    game::GoldController::StageGoldDefined.Raise(stageGold);
  }

  game::StageConfig _config;
  std::vector<StagePlay> _plays;
  // Declared after `_plays` on purpose: members are destroyed in reverse order, so the recorder,
  // whose callback writes into `_plays`, is gone before the vector is.
  PlayRecorder _recorder{[this](const StagePlay& play) { _plays.push_back(play); }};
};

TEST_F(RecorderTest, EachCleaningStageKeepsItsOwnTimeStressAndGold) {
  Build({Kind::Plaque, Kind::Engravings});
  Start(3);
  Clean(Kind::Plaque, Kind::None);
  Advance(2);
  game::StressController::LevelChanged.Raise(0.4f);
  game::GoldController::RequestFloatingLabel.Raise(6);
  game::GoldController::RequestFloatingLabel.Raise(6);
  // The handover splits the figures: the 2 s, the 0.4 peak and the 6 + 6 = 12 gold so far belong
  // to Plaque, and what follows counts for Engravings.
  Clean(Kind::Engravings, Kind::Plaque);
  Advance(3);
  // Lower than Plaque's 0.4, so it becomes the peak of Engravings while the peak of the whole
  // stage stays at 0.4.
  game::StressController::LevelChanged.Raise(0.2f);
  Clean(Kind::None, Kind::Engravings);
  // The engravings report their accuracy after their stage was closed, and are paid for it then.
  game::EngraveController::TotalAccuracyChanged.Raise(0.75f);
  game::GoldController::RequestFloatingLabel.Raise(30);
  // 42 equals the floating labels of both kinds, 12 + 30, so the stage's gold and the kinds' gold
  // agree.
  Finish(3, true, 42);

  ASSERT_EQ(_plays.size(), 1u);
  const StagePlay& play = _plays[0];
  EXPECT_EQ(play.index, 3);
  EXPECT_EQ(play.outcome, Outcome::Won);
  // The stage's time covers both kinds, 2 + 3 seconds.
  EXPECT_DOUBLE_EQ(play.seconds, 5);
  EXPECT_FLOAT_EQ(play.peakStress, 0.4f);
  EXPECT_EQ(play.gold, 42) << "the stage's gold is what the gold controller defined";
  EXPECT_EQ(play.kinds, (std::vector<Kind>{Kind::Plaque, Kind::Engravings}));
  ASSERT_EQ(play.kindPlays.size(), 2u);
  EXPECT_TRUE(play.kindPlays[0].completed);
  EXPECT_DOUBLE_EQ(play.kindPlays[0].seconds, 2);
  EXPECT_FLOAT_EQ(play.kindPlays[0].peakStress, 0.4f);
  EXPECT_EQ(play.kindPlays[0].gold, 12);
  EXPECT_FALSE(play.kindPlays[0].accuracy.has_value());
  EXPECT_DOUBLE_EQ(play.kindPlays[1].seconds, 3);
  EXPECT_FLOAT_EQ(play.kindPlays[1].peakStress, 0.2f);
  EXPECT_EQ(play.kindPlays[1].gold, 30);
  // The fallback of -1 turns a missing accuracy into a failed comparison instead of an exception.
  EXPECT_FLOAT_EQ(play.kindPlays[1].accuracy.value_or(-1), 0.75f);
}

TEST_F(RecorderTest, AFailureMarksOnlyTheKindItCameInAndIgnoresWhatCameBeforeTheStart) {
  Build({Kind::Plaque, Kind::Caries});
  game::StressController::LevelChanged.Raise(0.9f);  // the menu, before the start
  Start(0);
  Clean(Kind::Plaque, Kind::None);
  Advance(1);
  Clean(Kind::Caries, Kind::Plaque);
  Advance(4);
  game::StressController::LevelChanged.Raise(1.0f);
  // Caries is still open here, as no change to None was raised. The finish itself has to close it,
  // with its 4 seconds and without marking it completed.
  Finish(0, false, 6);
  game::StressController::LevelChanged.Raise(0);  // the level resets after the finish

  ASSERT_EQ(_plays.size(), 1u);
  EXPECT_EQ(_plays[0].outcome, Outcome::Failed);
  // Neither the 0.9 from before the start nor the 0 after the finish shows: the peak is the
  // highest level heard while the stage ran.
  EXPECT_FLOAT_EQ(_plays[0].peakStress, 1.0f);
  ASSERT_EQ(_plays[0].kindPlays.size(), 2u);
  EXPECT_TRUE(_plays[0].kindPlays[0].completed);
  // Plaque heard no stress level of its own, so its peak is 0; the menu's 0.9 must not leak into
  // the first kind.
  EXPECT_FLOAT_EQ(_plays[0].kindPlays[0].peakStress, 0);
  EXPECT_FALSE(_plays[0].kindPlays[1].completed);
  EXPECT_DOUBLE_EQ(_plays[0].kindPlays[1].seconds, 4);
}

StagePlay Play(int index, Outcome outcome, double seconds, float peak, int gold, std::vector<KindPlay> kinds = {}) {
  StagePlay play{.index = index, .outcome = outcome, .seconds = seconds, .peakStress = peak, .gold = gold};
  // The kind list is taken from the kind plays so the two cannot disagree. It has to be filled
  // before the next line moves `kinds` away.
  for (const KindPlay& kind : kinds) play.kinds.push_back(kind.kind);
  play.kindPlays = std::move(kinds);
  return play;
}

TEST(BalanceTableTest, SumsPlaysPerSkillStageAndKind) {
  BalanceTable table;
  table.Add("weak", Play(0, Outcome::Won, 30, 0.5f, 10, {{Kind::Plaque, true, 30, 0.5f, 10}}));
  table.Add("weak", Play(0, Outcome::Failed, 10, 1.0f, 4, {{Kind::Plaque, false, 10, 1.0f, 4}}));
  table.Add("weak", Play(0, Outcome::Won, 50, 0.3f, 16,
                         {{Kind::Plaque, true, 20, 0.3f, 6}, {Kind::Engravings, true, 30, 0.1f, 10, 0.5f}}));
  table.Add("strong", Play(1, Outcome::Skipped, 5, 0, 0));

  // Skills keep the order in which they were first added; sorted by name, "strong" would come
  // first.
  EXPECT_EQ(table.Skills(), (std::vector<std::string>{"weak", "strong"}));
  const std::vector<StageRow> rows = table.RowsOf("weak");
  ASSERT_EQ(rows.size(), 1u);
  const StageRow& row = rows[0];
  EXPECT_EQ(row.stage, 1) << "stages are numbered from 1";
  EXPECT_EQ(row.kinds, (std::vector<Kind>{Kind::Plaque, Kind::Engravings}));
  EXPECT_EQ(row.all.plays, 3);
  EXPECT_EQ(row.all.wins, 2);
  EXPECT_EQ(row.all.failures, 1);
  // The median of 30, 10 and 50 seconds; the failed play counts too.
  EXPECT_DOUBLE_EQ(row.all.medianSeconds, 30);
  EXPECT_DOUBLE_EQ(row.all.slowestSeconds, 50);
  // The mean of the three peaks, (0.5 + 1.0 + 0.3) / 3, not the highest. The tolerance is there
  // because the inputs are floats.
  EXPECT_NEAR(row.all.peakStress, 0.6, 1e-6);
  EXPECT_DOUBLE_EQ(row.all.gold, 10);
  EXPECT_DOUBLE_EQ(row.all.goldTotal, 30);
  // Accuracy stays with the kind that reported it: Engravings has 0.5, the row for the whole stage
  // has none.
  EXPECT_FALSE(row.all.accuracy.has_value());
  ASSERT_EQ(row.byKind.size(), 2u);
  EXPECT_EQ(row.byKind[0].kind, Kind::Plaque);
  EXPECT_EQ(row.byKind[0].figures.plays, 3);
  EXPECT_EQ(row.byKind[0].figures.failures, 1);
  // Plaque's own gold over its three plays, (10 + 4 + 6) / 3; the 10 from Engravings is left out.
  EXPECT_DOUBLE_EQ(row.byKind[0].figures.gold, 20.0 / 3);
  EXPECT_EQ(row.byKind[1].figures.plays, 1) << "a kind counts the plays that reached it";
  EXPECT_DOUBLE_EQ(row.byKind[1].figures.accuracy.value_or(-1), 0.5);
  EXPECT_EQ(table.RowsOf("strong")[0].all.wins, 1) << "a skipped stage is not a failure";

  const std::string csv = table.Csv();
  // The win rate is 2 / 3 = 0.667, and a missing accuracy leaves the last field empty. JSON writes
  // null for it and Markdown a dash.
  EXPECT_NE(csv.find("weak,1,all,3,2,1,0.667,30.00,50.00,0.600,10.00,\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("weak,1,Engravings,1,1,0,1.000,30.00,30.00,0.100,10.00,0.500\n"), std::string::npos) << csv;
  const nlohmann::json json = table.Json();
  ASSERT_EQ(json["stages"].size(), 2u);
  EXPECT_EQ(json["stages"][0]["skill"], "weak");
  EXPECT_EQ(json["stages"][0]["byKind"][1]["kind"], "Engravings");
  EXPECT_TRUE(json["stages"][0]["accuracy"].is_null());
  EXPECT_NE(table.Markdown().find("| 1 | Plaque, Engravings | 3 | 2 | 1 | 67% | 30.0 | 50.0 | 0.60 | 10.0 | - |"),
            std::string::npos)
      << table.Markdown();
}

// The values come unsorted and may be empty, which gives 0. For {9, 1, 5} the middle of 1, 5, 9 is
// 5; the fractions 0 and 1 give the smallest and the largest value.
TEST(PercentileTest, NearestRankOfSortedValues) {
  EXPECT_DOUBLE_EQ(Percentile({}, 0.5), 0);
  EXPECT_DOUBLE_EQ(Percentile({9, 1, 5}, 0.5), 5);
  EXPECT_DOUBLE_EQ(Percentile({9, 1, 5, 7}, 1.0), 9);
  EXPECT_DOUBLE_EQ(Percentile({9, 1, 5, 7}, 0.0), 1);
}

// Each call makes its own folder, so no asset overwrites another. The stream is a temporary that
// closes at the end of its statement, so the text is on disk before the path is returned.
std::filesystem::path WriteAsset(const std::string& text) {
  const auto path = ::testing_support::ScratchFolder("balance_report_test") / "skins.json";
  std::ofstream(path) << text;
  return path;
}

std::vector<int> PricesOf(const std::vector<SkinPrice>& skins) {
  std::vector<int> prices;
  for (const SkinPrice& skin : skins) prices.push_back(skin.price);
  return prices;
}

// Reading starts at entry 1 and wraps round. With costs 5, 100, 200 and eight skins for sale, the
// entries read are 1, 2, 0, 1, 2, 0, 1, 2. A cost of 0 ends the list early.
TEST(SkinPricesTest, FollowTheGamesPriceRule) {
  struct Case {
    const char* what;
    const char* asset;
    std::vector<int> teeth, gems;
  };
  const Case cases[] = {
      {"skin 0 is owned, so the first price is entry 1; the list ends at a 0",
       R"({"teethSkinsCosts": [0, 100, 200, 0], "gemsSkinsCosts": [0, 50]})",
       {100, 200},
       {50}},
      {"ten skins: 0 owned and 8 for a video leave eight, read cyclically",
       R"({"teethSkinsCosts": [5, 100, 200], "teethSkins": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]})",
       {100, 200, 5, 100, 200, 5, 100, 200},
       {}},
      {"no gem costs", R"({"teethSkinsCosts": [0, 10]})", {10}, {}},
  };
  for (const Case& c : cases) {
    const SkinPrices prices = ReadSkinsAsset(WriteAsset(c.asset));
    EXPECT_EQ(PricesOf(prices.teeth), c.teeth) << c.what;
    EXPECT_EQ(PricesOf(prices.gems), c.gems) << c.what;
  }
  // A cost that is not a number and a file that does not exist both throw, so a bad asset cannot
  // pass for an empty price list.
  EXPECT_THROW(ReadSkinsAsset(WriteAsset(R"({"teethSkinsCosts": ["a"]})")), std::runtime_error);
  EXPECT_THROW(ReadSkinsAsset("/nonexistent/skins.json"), std::runtime_error);
}

TEST(SkinPricesTest, APriceListIsReadInBuyingOrder) {
  // Unlike the asset's costs, the first number here is already a price to pay, so nothing is
  // skipped.
  EXPECT_EQ(PricesOf(ParsePriceList("100,250,400").teeth), (std::vector<int>{100, 250, 400}));
  EXPECT_THROW(ParsePriceList("100,x"), std::invalid_argument);
  EXPECT_THROW(ParsePriceList("100,-5"), std::invalid_argument);
  // The whole entry has to be a number; a valid start such as the 5 is not enough.
  EXPECT_THROW(ParsePriceList("100,5z"), std::invalid_argument);
}

TEST(SkinPricesTest, EachSkinIsAffordableOnceTheGoldCoversItAndTheOnesBefore) {
  // Bought in the order 20, 30, 80, the skins need 20, 50 and 130 gold in total. The first column
  // reaches these at stage 2 (25), at stage 3 (exactly 50, which is enough) and not at all (120).
  // The second reaches them at stages 1, 1 and 3 (60, 60, 180).
  const SkinPrices prices{{{"tooth 1", 30}, {"tooth 2", 80}}, {{"gem 1", 20}}};
  // Two columns of gold earned by the end of each stage.
  const std::vector<std::vector<double>> gold = {{10, 25, 50, 120}, {60, 120, 180, 240}};
  const std::vector<SkinAffordability> rows = Affordability(prices, gold);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].skin, "gem 1") << "the cheaper of the next tooth and gem comes first";
  EXPECT_EQ(rows[0].stage, (std::vector<std::optional<int>>{2, 1}));
  EXPECT_EQ(rows[1].skin, "tooth 1");
  EXPECT_EQ(rows[1].spentBefore, 20);
  EXPECT_EQ(rows[1].stage, (std::vector<std::optional<int>>{3, 1}));
  EXPECT_EQ(rows[2].spentBefore, 50);
  EXPECT_EQ(rows[2].stage, (std::vector<std::optional<int>>{std::nullopt, 3}));
  EXPECT_NE(AffordabilityMarkdown(rows, {"weak", "strong"}).find("| tooth 2 | 80 | 50 | - | 3 |"), std::string::npos);
}

TEST(UpgradeArrivalsTest, EachUpgradeComesAfterTheWinsOfAllTheOnesBefore) {
  game::StudioUpgradesConfig config;
  for (const auto& [cost, picture] : {std::pair{2, game::StudioDecoration::SmilePoster},
                                      {3, game::StudioDecoration::FishTank}, {1, game::StudioDecoration::Rug}})
    config.Upgrades.push_back({.costInStages = cost, .upgradePicture = picture});
  // The costs add up in list order, not by size: 2, then 2 + 3 = 5, then 5 + 1 = 6, so the
  // cheapest upgrade still arrives last.
  const std::vector<UpgradeArrival> arrivals = UpgradeArrivals(config);
  ASSERT_EQ(arrivals.size(), 3u);
  EXPECT_EQ(arrivals[1].decoration, "FishTank");
  EXPECT_EQ(arrivals[0].stage, 2);
  EXPECT_EQ(arrivals[1].stage, 5);
  EXPECT_EQ(arrivals[2].stage, 6);
  EXPECT_NE(UpgradeArrivalsMarkdown(arrivals).find("| 3 | Rug | 1 | 6 |"), std::string::npos);
}

}  // namespace
}  // namespace balance
