// Gold in the whole game: the autoplay bot wins a plaque stage, the balance is what the stage's
// fixes paid, and the next launch on the same data folder, with no exit save in between, starts
// from that balance.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/store/settings_store.h"
#include "game/automation/game_queries.h"
#include "game/automation/stage_flow_watch.h"
#include "game/config/gold_config.h"
#include "game/economy/gold_controller.h"
#include "game/issues/plaque/decay.h"
#include "scenario/whole_game_fixture.h"
#include "tests/support/scratch_folder.h"

namespace game {
namespace {

class GoldScenarioTest : public testing_support::WholeGameTest {
 protected:
  GoldScenarioTest()
      : dataDir(::testing_support::ScratchFolder("smile-gold")) {
    _subscriptions += GoldController::RequestFloatingLabel.Subscribe([this](int amount) { labelled += amount; });
    _subscriptions += GoldController::StageGoldDefined.Subscribe([this](int amount) { stageGold = amount; });
    _subscriptions += GoldController::GoldAmountChanged.Subscribe([this](int balance) {
      if (!firstBalance) firstBalance = balance;
    });
    _subscriptions += Decay::Removed.Subscribe([this] { ++plaqueCleaned; });
  }
  ~GoldScenarioTest() override { std::filesystem::remove_all(dataDir); }

  // The automation driver's answer to {"cmd":"query","what":"gold"}.
  nlohmann::json GoldQuery() const {
    for (const GameQuery& query : GameQueries(*runtime, watch))
      if (query.name == "gold") return query.answer(nlohmann::json::object());
    return nullptr;
  }

  std::filesystem::path dataDir;
  StageFlowWatch watch;
  int labelled = 0;
  int plaqueCleaned = 0;
  std::optional<int> stageGold;
  std::optional<int> firstBalance;  // the balance announced at the start of a launch

 private:
  engine::Subscriptions _subscriptions;
};

TEST_F(GoldScenarioTest, AWonStagePaysWhatItsFixesEarnedAndTheNextLaunchStartsFromIt) {
  const int income = AssetLoader().Load<GoldInstaller>(GoldInstaller::kAsset).config->plaqueRemovedIncome;
  int earned = 0;
  {
    engine::SettingsStore disk(dataDir);
    const auto bound = engine::SettingsStore::Bind(disk);
    disk.SetInt(StagesController::kStageKey, 3);  // a returning player on the plaque stage with a few teeth
    disk.SetInt(StagesController::kFtueKey, 0);
    Launch();
    EXPECT_EQ(firstBalance, 0) << "a new player has no gold";
    AutoplayBot& bot = AddBot(1, AutoplaySkill{0.85f, 0.25f, 0.7f});
    ASSERT_TRUE(RunUntil([&bot] { return bot.Done(); }, 240)) << "the stage did not end in four minutes";
    ASSERT_EQ(bot.Results().at(0).outcome, StageOutcome::Success);

    earned = GoldController::GetCurrentGoldAmount();
    EXPECT_GT(plaqueCleaned, 2);
    EXPECT_EQ(earned, plaqueCleaned * income) << "every cleaned tooth paid its income";
    EXPECT_EQ(labelled, earned) << "each earning flew its label";
    EXPECT_EQ(stageGold, earned) << "the finish published the stage's gold";
    EXPECT_GE(earned, 10) << "a stage pays tens of gold";
    EXPECT_EQ(GoldQuery(), earned) << "the automation driver reads the real balance";
    // Closed without the exit save: the stage-end save must already hold the pay.
    runtime.reset();
  }
  firstBalance.reset();
  engine::SettingsStore disk(dataDir);
  const auto bound = engine::SettingsStore::Bind(disk);
  EXPECT_EQ(disk.TryGetInt(GoldController::kGoldKey), earned);
  Launch();
  EXPECT_EQ(firstBalance, earned) << "the balance label fills in with the stored gold";
  EXPECT_EQ(GoldController::GetCurrentGoldAmount(), earned);
  EXPECT_EQ(disk.GetInt(StagesController::kStageKey), 4);
  runtime.reset();
}

}  // namespace
}  // namespace game
