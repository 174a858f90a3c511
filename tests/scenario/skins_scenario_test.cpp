// Skins and studio upgrades in the whole game, driven through the screens as a player would: a
// purchase from the shop button to the charge, both purchase buttons at the price boundary, the
// video cell watched and closed, a second launch restoring everything, and an upgrade won,
// doubled for a video and claimed with a rating asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "game/config/studio_upgrades_config.h"
#include "game/economy/gold_controller.h"
#include "game/economy/skins_controller.h"
#include "game/economy/studio_upgraded_window.h"
#include "game/economy/studio_upgrades_controller.h"
#include "game/economy/unlock_gem_skin_button.h"
#include "game/services/sdk/local_sdk.h"
#include "game/ui/continue_button.h"
#include "game/ui/skip_level_button.h"
#include "game/ui/start_game_button.h"
#include "scenario/whole_game_fixture.h"

namespace game {
namespace {

// Buys skins, watches videos for them and wins studio upgrades in the running game, clicking
// buttons by name or raising the request channels directly. Announcements of skins and claimed
// upgrades become lines in a journal, which a check takes and empties, while announced balances
// feed a running minimum. The store outlives the runtime, so a test can prepare a save before
// launching, or end one run and start another on the same data. Timed steps between clicks let
// windows open, the roulette finish and videos close.
class SkinsScenarioTest : public testing_support::WholeGameTest {
 protected:
  SkinsScenarioTest() {
    _subs += SkinsController::ToothSkinUnlockingStarted.Subscribe([this] { Note("tooth started"); });
    _subs += SkinsController::GemSkinUnlockingStarted.Subscribe([this] { Note("gem started"); });
    _subs += SkinsController::ToothSkinUnlocked.Subscribe(
        [this](int index, int cost) { Note("tooth unlocked " + std::to_string(index) + " " + std::to_string(cost)); });
    _subs += SkinsController::GemSkinUnlocked.Subscribe(
        [this](int index, int cost) { Note("gem unlocked " + std::to_string(index) + " " + std::to_string(cost)); });
    _subs += GoldController::GoldAmountChanged.Subscribe([this](int balance) { lowest = std::min(lowest, balance); });
    _subs += StudioUpgradedWindow::UpgradeClaimed.Subscribe([this] { Note("claimed"); });
  }

  // Clicks a shown button as a tap would; false when it is missing or not interactable.
  bool Tap(const std::string& name) {
    // The click goes straight to the component, with no finger position and no frame stepped. What
    // a click announces at once is therefore in the journal as soon as this returns.
    engine::GameObject* object = runtime->Find(name);
    auto* button = object != nullptr ? object->GetComponent<engine::ui::Button>() : nullptr;
    return button != nullptr && button->Click();
  }
  void Seconds(double seconds) {
    // The condition never holds, so the game always runs for the full time.
    RunUntil([] { return false; }, seconds);
  }
  bool OverlaysGone(double seconds) {
    // Also true when no overlay was open to begin with, so it shows that a video ended only after
    // a click that opened one.
    return RunUntil([this] { return game.sdk->OpenOverlays().empty(); }, seconds);
  }
  void Note(std::string line) { journal.push_back(std::move(line)); }
  // Leaves the journal empty, so the next check sees only what was noted after this one.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  // Looked up on each call, so it follows the controller of the current launch. It needs a running
  // game.
  SkinsController& Skins() const { return *SkinsController::Instance(); }

  std::vector<std::string> journal;
  // Starts above a billion, so the first announced balance replaces it.
  int lowest = 1 << 30;  // the lowest balance announced

 private:
  engine::Subscriptions _subs;
};

TEST_F(SkinsScenarioTest, AToothPurchaseFromTheShopButtonChargesThePriceShownOnlyWhenTheSkinIsHandedOver) {
  store.SetInt(GoldController::kGoldKey, 1000);
  Launch(0);
  Seconds(0.5);
  ASSERT_TRUE(Tap("OpenShopButton"));
  Seconds(0.5);
  // Read before the click: the journal line and the charge must both match the price offered at
  // that moment.
  const int price = Skins().CurrentPrice(SkinKind::Tooth);
  ASSERT_GT(price, 0);
  ASSERT_TRUE(Tap("UnlockToothSkinButton"));
  EXPECT_EQ(Take(), std::vector<std::string>{"tooth started"});
  EXPECT_FALSE(store.HasKey(SkinsController::kUnlockedTeethKey));
  // The skin is handed over between 1.4 and 1.6 s after the click. At 1.4 s the full 1000 is still
  // there, and 0.2 s later the price is gone.
  Seconds(1.4);
  EXPECT_EQ(GoldController::GetCurrentGoldAmount(), 1000);
  Seconds(0.2);
  // The test does not know beforehand which skin comes out. The new skin is selected on handover,
  // so the selection tells its index.
  const int won = Skins().SelectedSkin(SkinKind::Tooth);
  EXPECT_EQ(Take(), std::vector<std::string>{"tooth unlocked " + std::to_string(won) + " " + std::to_string(price)});
  EXPECT_EQ(GoldController::GetCurrentGoldAmount(), 1000 - price);
  // Skin 0 is owned from the start and stays first in the list. Winning skin 5 would save "0;5".
  EXPECT_EQ(store.GetString(SkinsController::kUnlockedTeethKey), "0;" + std::to_string(won));
  EXPECT_EQ(store.GetInt(SkinsController::kSelectedToothKey), won);
}

TEST_F(SkinsScenarioTest, AtThePriceBoundaryTheSecondPurchaseButtonRefusesAndGoldNeverFallsBelowZero) {
  Launch(0);
  Seconds(0.1);
  const int toothPrice = Skins().CurrentPrice(SkinKind::Tooth);
  const int gemPrice = Skins().CurrentPrice(SkinKind::Gem);
  // The first launch serves only to read the prices. The gold has to be in the store before the
  // second launch loads it.
  runtime.reset();
  // Enough for either skin but not for both. With prices of 300 and 250 the balance is 300, and a
  // second charge would take it to -250.
  store.SetInt(GoldController::kGoldKey, std::max(toothPrice, gemPrice));
  Launch(0);
  Seconds(0.1);
  ASSERT_TRUE(Tap("OpenShopButton"));
  Seconds(0.5);
  EXPECT_TRUE(Tap("UnlockToothSkinButton"));
  EXPECT_FALSE(Tap("UnlockGemSkinButton")) << "the gold is promised to the tooth skin";
  UnlockGemSkinButton::UnlockGemSkinRequested.Raise();  // even a request that slips past the button
  // Longer than the handover takes, so a gem purchase started by the raised request would have
  // shown up in the journal by now.
  Seconds(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{
                        "tooth started", "tooth unlocked " + std::to_string(Skins().SelectedSkin(SkinKind::Tooth)) +
                                             " " + std::to_string(toothPrice)}));
  EXPECT_GE(lowest, 0);
}

TEST_F(SkinsScenarioTest, TheVideoCellUnlocksForAWatchedVideoTheNextFrameWithoutRouletteAndNothingWhenClosed) {
  Launch(0);
  Seconds(0.1);
  ASSERT_TRUE(Tap("OpenShopButton"));
  Seconds(0.5);
  LocalSdkSettings closing = game.sdk->Settings();
  closing.rewarded_result = RewardedResult::Close;
  game.sdk->ChangeSettings(closing);
  ASSERT_TRUE(Tap("ToothSkinCell8"));
  ASSERT_EQ(game.sdk->OpenOverlays(), std::vector<std::string>{"rewarded"});
  ASSERT_TRUE(OverlaysGone(60));
  // A few more frames, so that an unlock arriving just after the video closed would still be
  // caught.
  Seconds(0.1);
  EXPECT_TRUE(Take().empty()) << "a closed video unlocks nothing";
  EXPECT_EQ(Skins().UnlockedSkins(SkinKind::Tooth), std::vector<int>{0});

  LocalSdkSettings watching = game.sdk->Settings();
  watching.rewarded_result = RewardedResult::Watch;
  game.sdk->ChangeSettings(watching);
  ASSERT_TRUE(Tap("ToothSkinCell8"));
  ASSERT_TRUE(OverlaysGone(60));
  runtime->Step(kFrame);
  // The line reads index 8, cost 0. A purchase would have noted "tooth started" before it.
  EXPECT_EQ(Take(), std::vector<std::string>{"tooth unlocked 8 0"}) << "owned the next frame, free, no roulette";
  EXPECT_EQ(Skins().SelectedSkin(SkinKind::Tooth), 8);
  EXPECT_EQ(store.GetString(SkinsController::kUnlockedTeethKey), "0;8");
}

TEST_F(SkinsScenarioTest, AnUpgradeWonIsShownWithTheNextStageDoubledForAVideoAndClaimedWithARatingAsked) {
  Launch(0);
  // A reference to the running game's own list, so the costs set below take effect in this launch.
  // It must be fetched after the launch and is gone with the runtime.
  std::vector<StudioUpgrade>& upgrades = runtime->container().Resolve<StudioUpgradesConfig>().Upgrades;
  ASSERT_GE(upgrades.size(), 3u);
  // One won stage completes the first upgrade. The second costs two stages, so reaching level 2
  // below can only come from the doubling.
  upgrades[0].costInStages = 1;
  upgrades[1].costInStages = 2;
  Seconds(0.1);
  StartGameButton::RequestGameStart.Raise();
  Seconds(0.5);
  SkipLevelButton::SkipLevelRequested.Raise();  // a skipped stage is a won one
  Seconds(0.1);
  EXPECT_EQ(StudioUpgradesController::Instance()->Level(), 1);
  engine::GameObject& poster = *runtime->Find("Decoration SmilePoster");
  // The level has already risen to 1, but the decoration's first child stays inactive until the
  // window opens.
  EXPECT_FALSE(poster.transform().GetChild(0)->gameObject().ActiveSelf()) << "the decoration waits for the window";

  ContinueButton::RequestNextStage.Raise();
  Seconds(0.5);
  auto* window = runtime->FindObjectOfType<StudioUpgradedWindow>();
  ASSERT_TRUE(window->IsShowing());
  EXPECT_TRUE(poster.transform().GetChild(0)->gameObject().ActiveSelf());
  ASSERT_TRUE(Tap("StudioDoubleButton"));
  ASSERT_TRUE(OverlaysGone(60));
  Seconds(0.1);
  EXPECT_EQ(StudioUpgradesController::Instance()->Level(), 2);
  EXPECT_TRUE(runtime->Find("Decoration Monstera")->transform().GetChild(0)->gameObject().ActiveSelf());

  ASSERT_TRUE(Tap("StudioClaimButton"));
  // Two upgrades were gained, yet the window announces a single claim.
  EXPECT_EQ(Take(), std::vector<std::string>{"claimed"});
  EXPECT_EQ(game.sdk->OpenOverlays(), std::vector<std::string>{"rating"}) << "closing asks for a rating";
}

TEST_F(SkinsScenarioTest, TheLastUpgradeIsShownWithoutTheOfferToDoubleIt) {
  Launch(0);
  // A copy, because the configuration goes away with the runtime on the next line and the costs
  // are still needed after it.
  const std::vector<StudioUpgrade> upgrades = runtime->container().Resolve<StudioUpgradesConfig>().Upgrades;
  runtime.reset();
  // Puts the save one stage short of the last upgrade. With five upgrades and a last cost of 4, it
  // holds level 4 and 3 points, and the skipped stage brings the fourth.
  store.SetInt(StudioUpgradesController::kLevelKey, static_cast<int>(upgrades.size()) - 1);
  store.SetInt(StudioUpgradesController::kPointsKey, upgrades.back().costInStages - 1);
  Launch(0);
  Seconds(0.1);
  StartGameButton::RequestGameStart.Raise();
  Seconds(0.5);
  SkipLevelButton::SkipLevelRequested.Raise();
  ContinueButton::RequestNextStage.Raise();
  Seconds(0.5);
  auto* window = runtime->FindObjectOfType<StudioUpgradedWindow>();
  ASSERT_TRUE(window->IsShowing());
  // A video is available, so a missing one cannot be the reason the button is hidden.
  EXPECT_TRUE(game.sdk->Settings().rewarded_ready);
  EXPECT_FALSE(window->_doubleRewardButton->ActiveSelf()) << "nothing is left to double";
}

TEST_F(SkinsScenarioTest, ASecondLaunchRestoresOwnershipSelectionAndUpgradesWithTheDecorationsShownAtOnce) {
  // The save names skin 42 too, but only 0 and 5 come back as owned.
  store.SetString(SkinsController::kUnlockedTeethKey, "0;5;42");
  store.SetInt(SkinsController::kSelectedToothKey, 5);
  store.SetString(SkinsController::kUnlockedGemsKey, "0;2");
  store.SetInt(SkinsController::kSelectedGemKey, 2);
  // Level 2 means the first two decorations are in place: the poster and the monstera show, and
  // the floor lamp is still to be won.
  store.SetInt(StudioUpgradesController::kLevelKey, 2);
  store.SetInt(StudioUpgradesController::kPointsKey, 1);
  Launch(3);
  Seconds(0.5);
  EXPECT_EQ(Skins().UnlockedSkins(SkinKind::Tooth), (std::vector<int>{0, 5}));
  EXPECT_EQ(Skins().SelectedSkin(SkinKind::Tooth), 5);
  EXPECT_EQ(Skins().UnlockedSkins(SkinKind::Gem), (std::vector<int>{0, 2}));
  EXPECT_EQ(Skins().SelectedSkin(SkinKind::Gem), 2);
  EXPECT_EQ(StudioUpgradesController::Instance()->Points(), 1);
  EXPECT_TRUE(runtime->Find("Decoration SmilePoster")->transform().GetChild(0)->gameObject().ActiveSelf());
  EXPECT_TRUE(runtime->Find("Decoration Monstera")->transform().GetChild(0)->gameObject().ActiveSelf());
  EXPECT_FALSE(runtime->Find("Decoration FloorLamp")->transform().GetChild(0)->gameObject().ActiveSelf());
  EXPECT_FALSE(runtime->FindObjectOfType<StudioUpgradedWindow>()->IsShowing()) << "no window for old upgrades";
}

}  // namespace
}  // namespace game
