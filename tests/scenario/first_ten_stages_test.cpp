// The first ten stages of the shipped list played from a fresh data folder through the real screens:
// the autoplay bot starts, wins and continues every stage and closes the interstitials through their
// close button; between two stages, once the pay covers it, the player opens the shop from the main
// menu and buys a tooth skin. Afterwards the settings file holds the stage, the gold and the skin,
// and a second launch on the same folder reads them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/store/settings_store.h"
#include "game/automation/screen_taps.h"
#include "game/economy/gold_controller.h"
#include "game/economy/skins_controller.h"
#include "game/economy/studio_upgraded_window.h"
#include "game/economy/studio_upgrades_controller.h"
#include "game/services/sdk/local_sdk.h"
#include "scenario/whole_game_fixture.h"
#include "tests/support/scratch_folder.h"

namespace game {
namespace {

constexpr int kStages = 10;

// The game's settings opened from a data folder on disk and bound as the game's one store, as the
// app does at start.
struct DataFolder {
  explicit DataFolder(const std::filesystem::path& directory)
      : store(directory), binding(engine::SettingsStore::Bind(store)) {}
  engine::SettingsStore store;
  engine::SettingsStore::Binding binding;
};

class FirstTenStagesTest : public testing_support::WholeGameTest {
 protected:
  FirstTenStagesTest() : folder(::testing_support::ScratchFolder("smile-first-ten")) {
    _subs += GoldController::GoldAmountChanged.Subscribe([this](int balance) {
      (balance > _balance ? earned : spent) += balance > _balance ? balance - _balance : _balance - balance;
      _balance = balance;
    });
    _subs += GoldController::StageGoldDefined.Subscribe([this](int pay) { stagePay.push_back(pay); });
    _subs += SkinsController::ToothSkinUnlocked.Subscribe([this](int index, int cost) {
      bought = index;
      paid = cost;
    });
  }
  ~FirstTenStagesTest() override {
    runtime.reset();
    data.reset();
    std::filesystem::remove_all(folder);
  }

  // Quits the running game (if any) and opens the data folder afresh from its file.
  void ReopenDataFolder() {
    runtime.reset();
    data.reset();
    data = std::make_unique<DataFolder>(folder);
  }

  // Presses and lifts the finger on the button once a finger could press it; false when it did not
  // become pressable within `seconds` of game time.
  bool TapWhenShown(const char* name, double seconds = 3) {
    if (!RunUntil([&] { return TappablePoint(*runtime, name).has_value(); }, seconds)) return false;
    engine::Input::PressFinger(*TappablePoint(*runtime, name));
    runtime->Step(kFrame);
    engine::Input::ReleaseFinger();
    runtime->Step(kFrame);
    return true;
  }

  // RunUntil, noting how each interstitial ended: closed with its countdown still running (a tap
  // on its close button) or run out.
  bool RunWatchingAds(const std::function<bool()>& done, double maxSeconds) {
    return RunUntil(
        [&] {
          const std::optional<LocalSdk::OverlayState> top = game.sdk->TopOverlay();
          const bool open = top && top->kind == "interstitial";
          if (open) _secondsLeft = top->secondsLeft;
          if (_adOpen && !open) (_secondsLeft > 0.5 ? closedEarly : ranOut) += 1;
          _adOpen = open;
          return done();
        },
        maxSeconds);
  }

  // What the player does at the first main menu whose balance covers a tooth skin, once the bot
  // has claimed any studio upgrade there (and declined the rating prompt the first claim brings):
  // buys one in the shop while the bot waits, so only one finger is on the screen.
  void BuyAToothSkin(AutoplayBot& bot) {
    bot.SetEnabled(false);
    ASSERT_TRUE(TapWhenShown("OpenShopButton")) << "the main menu shows no pressable shop button";
    price = SkinsController::Instance()->CurrentPrice(SkinKind::Tooth);
    ASSERT_TRUE(TapWhenShown("UnlockToothSkinButton")) << "the shop shows no pressable purchase button";
    ASSERT_TRUE(RunUntil([this] { return bought >= 0; }, 2)) << "the purchase did not complete";
    ASSERT_TRUE(TapWhenShown("ShopCloseButton"));
    bot.SetEnabled(true);
  }
  bool ReadyToShop() const {
    return AtAMainMenu() && SkinAffordable() && !UpgradeShown() && game.sdk->OpenOverlays().empty() &&
           !engine::Input::FingerHeld();
  }
  bool AtAMainMenu() const { return flow.size() > 1 && flow.back().starts_with("requested"); }
  bool UpgradeShown() const { return runtime->FindObjectOfType<StudioUpgradedWindow>()->IsShowing(); }
  bool SkinAffordable() const {
    return bought < 0 &&
           GoldController::GetCurrentGoldAmount() >= SkinsController::Instance()->CurrentPrice(SkinKind::Tooth);
  }

  std::filesystem::path folder;
  std::unique_ptr<DataFolder> data;
  int earned = 0;  // every rise of the balance, added up
  int spent = 0;   // every fall
  std::vector<int> stagePay;
  int price = -1;   // the purchase button's price as the shop opened
  int bought = -1;  // the tooth skin handed over
  int paid = -1;    // and what it was charged
  int closedEarly = 0;
  int ranOut = 0;

 private:
  int _balance = 0;  // a fresh folder starts without gold
  bool _adOpen = false;
  double _secondsLeft = 0;
  engine::Subscriptions _subs;
};

TEST_F(FirstTenStagesTest, TenStagesWonWithASkinBoughtBetweenThemAreStoredAndReadBackBySecondLaunch) {
  ReopenDataFolder();
  Launch();  // a first launch: stage 1 starts at once, without the main menu
  AutoplayBot& bot = AddBot(kStages, AutoplaySkill{0.9f, 0.2f, 0.7f});
  // The shop is reached from the main menu, which first shows once stage 1 is won and continued;
  // the skin is bought at the first menu whose balance covers its price.
  while (!bot.Done()) {
    ASSERT_TRUE(RunWatchingAds([&] { return bot.Done() || ReadyToShop(); }, 900))
        << "the ten stages did not end in 15 minutes of game time; the flow ends with " << flow.back();
    if (!bot.Done()) BuyAToothSkin(bot);
    if (HasFatalFailure()) return;
  }
  // The last stage's interstitial comes a few seconds after its finish.
  RunWatchingAds([] { return false; }, 5);
  EXPECT_FALSE(UpgradeShown()) << "the bot leaves no studio upgrade unclaimed";

  std::vector<std::string> expectedFlow;
  for (int i = 0; i < kStages; ++i) {
    const std::string stage = std::to_string(i);
    expectedFlow.insert(expectedFlow.end(),
                        {"requested " + stage, "started " + stage, "finished " + stage + " success"});
  }
  EXPECT_EQ(flow, expectedFlow) << "every stage of the ten won, each once, in order";
  for (const AutoplayStageResult& result : bot.Results())
    EXPECT_EQ(result.outcome, StageOutcome::Success) << result.index;
  EXPECT_GE(closedEarly, 1) << "no interstitial was closed through its close button";
  EXPECT_EQ(ranOut, 0) << "an interstitial ran its countdown out instead of being closed";

  ASSERT_GE(bought, 1) << "no tooth skin was bought";
  EXPECT_EQ(paid, price) << "charged what the purchase button showed";
  EXPECT_EQ(spent, price) << "the purchase is the only thing gold went on";
  int pay = 0;
  for (const int stage : stagePay) pay += stage;
  EXPECT_EQ(stagePay.size(), static_cast<std::size_t>(kStages));
  EXPECT_EQ(earned, pay) << "the gold earned is what the stages reported paying";
  const int balance = GoldController::GetCurrentGoldAmount();
  EXPECT_EQ(balance, earned - price);

  {
    const engine::SettingsStore stored(folder);  // the settings file as it is on disk now
    EXPECT_EQ(stored.GetInt(StagesController::kStageKey, -1), kStages);
    EXPECT_EQ(stored.GetInt(GoldController::kGoldKey, -1), balance) << "the gold on disk lags the game's";
    EXPECT_EQ(stored.GetString(SkinsController::kUnlockedTeethKey), "0;" + std::to_string(bought));
    EXPECT_EQ(stored.GetInt(SkinsController::kSelectedToothKey, -1), bought);
    EXPECT_GE(stored.GetInt(StudioUpgradesController::kLevelKey, 0), 1)
        << "the bot claimed the studio upgrades the stages won";
  }

  ReopenDataFolder();
  flow.clear();
  Launch();
  RunUntil([] { return false; }, 0.5);
  EXPECT_EQ(flow, std::vector<std::string>{"requested " + std::to_string(kStages)})
      << "the second launch waits on the eleventh stage";
  EXPECT_EQ(GoldController::GetCurrentGoldAmount(), balance);
  EXPECT_EQ(SkinsController::Instance()->UnlockedSkins(SkinKind::Tooth), (std::vector<int>{0, bought}));
  EXPECT_EQ(SkinsController::Instance()->SelectedSkin(SkinKind::Tooth), bought);
}

}  // namespace
}  // namespace game
