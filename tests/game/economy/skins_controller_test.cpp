// The skins model on its own: what a stored list loads as, a purchase from request to charge (the
// captured price, the channel order, the keys written only in the frame of the charge), the
// purchases it refuses so that the balance never goes below 0, and selection of owned skins only.
#include "game/economy/skins_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/config/gold_config.h"
#include "game/config/skins_config.h"
#include "game/config/stage_config.h"
#include "game/economy/gem_skin_widget.h"
#include "game/economy/gold_controller.h"
#include "game/economy/tooth_skin_widget.h"
#include "game/economy/unlock_gem_skin_button.h"
#include "game/economy/unlock_tooth_skin_button.h"
#include "game/stages/stages_controller.h"
#include "tests/game/economy/nine_skins_config.h"

namespace game {
namespace {

// An empty list reads "[]" and {0, 4} reads "[0,4]"; the comma is added only once the text holds
// something.
std::string List(const std::vector<int>& indices) {
  std::string text;
  for (int index : indices) text += (text.empty() ? "" : ",") + std::to_string(index);
  return "[" + text + "]";
}

// A memory store, the gold controller and the skins controller of NineSkinsEach, and a journal
// of the skins and balance channels ("tooth started", "gem unlocked 3 50", "balance 950", ...).
class SkinsFixture : public ::testing::Test {
 protected:
  // The subscriptions are made before any scene exists, so the journal also catches what the
  // controllers announce while Build is running. They stay in place when Build replaces the scene.
  SkinsFixture() {
    engine::Log::SetEcho(false);
    engine::Random::InitState(7);
    for (const SkinKind kind : {SkinKind::Tooth, SkinKind::Gem}) {
      const std::string name = SkinKindName(kind);
      const SkinsController::KindChannels channels = SkinsController::ChannelsOf(kind);
      // The name is captured by value because the callback outlives this turn of the loop.
      _subs += channels.unlockingStarted.Subscribe([this, name] { Note(name + " started"); });
      _subs += channels.unlockedChanged.Subscribe(
          [this, name](const std::vector<int>& owned) { Note(name + " owned " + List(owned)); });
      _subs += channels.unlocked.Subscribe([this, name](int index, int cost) {
        Note(name + " unlocked " + std::to_string(index) + " " + std::to_string(cost));
      });
      _subs +=
          channels.priceChanged.Subscribe([this, name](int price) { Note(name + " price " + std::to_string(price)); });
      // The two kinds send different second values with a selection, a material or a name, so this
      // helper passes on just the index and one callback serves both.
      _subs += SkinsController::SubscribeSelected(
          kind, [this, name](int index) { Note(name + " selected " + std::to_string(index)); });
    }
    _subs += GoldController::GoldAmountChanged.Subscribe([this](int n) { Note("balance " + std::to_string(n)); });
  }
  ~SkinsFixture() override {
    // The scene is torn down while the echo is still off, so anything logged on the way out stays
    // quiet too.
    runtime.reset();
    engine::Log::SetEcho(true);
  }

  // The gold is written to the store before the controller that loads it is created. Other keys
  // are left alone, so a test stores its lists first and then calls this. The pointer kept in
  // skins is good until the next call or until the runtime is reset.
  SkinsController& Build(int gold = 0) {
    store.SetInt(GoldController::kGoldKey, gold);
    runtime.reset();  // the old scene goes first, with the controllers it cached
    runtime = std::make_unique<engine::Runtime>();
    runtime->container().BindInstance(std::make_shared<GoldConfig>());
    runtime->container().BindInstance(config);
    // The gold controller comes first, so the balance is known, and heads the journal, before the
    // skins controller wakes.
    runtime->CreateObject("Gold").AddComponent<GoldController>();
    skins = &runtime->CreateObject("Skins").AddComponent<SkinsController>();
    runtime->Step(0.1f);
    return *skins;
  }
  void Seconds(float seconds) {
    // The small margin absorbs rounding in the summed time. Fourteen additions of 0.1 may end just
    // under 1.4, and without the margin that would run a fifteenth step, enough to finish a
    // roulette too early.
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) runtime->Step(0.1f);
  }

  void Note(std::string line) { journal.push_back(std::move(line)); }
  // Taking the journal also empties it, so each check sees only what happened since the last one.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  // These two read the store and not the controller, and an absent key gives an empty optional, so
  // a test can tell "never written" from any stored value.
  std::optional<std::string> StoredTeeth() const { return store.TryGetString(SkinsController::kUnlockedTeethKey); }
  std::optional<int> StoredToothSelection() const { return store.TryGetInt(SkinsController::kSelectedToothKey); }

  // The store and its binding are declared before the runtime, so they outlive the controllers
  // that use them.
  engine::SettingsStore store;  // memory only
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  engine::LogCapture log;
  std::shared_ptr<SkinsConfig> config = testing_support::NineSkinsEach();
  std::unique_ptr<engine::Runtime> runtime;
  SkinsController* skins = nullptr;
  std::vector<std::string> journal;

 private:
  // Declared last and so destroyed first: no callback can write to the journal after it is gone.
  engine::Subscriptions _subs;
};

TEST_F(SkinsFixture, StoredListsLoadWithoutIndicesOutsideTheListsAndAnUnownedSelectionFallsBackToZero) {
  struct Case {
    std::optional<std::string> stored;
    std::optional<int> selected;
    std::vector<int> owned;
    int selection;
    int price;
    bool logged;
  };
  // The price is the entry of [0, 100, 200, 300] at the number of owned skins, the video skin not
  // counted. One owned gives 100; {0, 5, 8} counts as two and gives 200; four wrap round to entry
  // 0. Index 42 lies past the nine skins and is dropped, while the repeated 5 is kept once.
  const Case cases[] = {
      {std::nullopt, std::nullopt, {0}, 0, 100, false},  // a fresh install
      {"0;5;8", 5, {0, 5, 8}, 5, 200, false},            // the video skin takes no part in the price
      {"0;5;42", 5, {0, 5}, 5, 200, true},
      {"0;-1;x;5;5", 7, {0, 5}, 0, 200, true},    // negative, unparsable, twice; 7 is not owned
      {"0;1;2;3", 3, {0, 1, 2, 3}, 3, 0, false},  // the list read cyclically: entry 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(absent)"));
    store.DeleteAll();
    // The keys are written only when the case has a value, so the first row really runs with no
    // keys at all.
    if (c.stored) store.SetString(SkinsController::kUnlockedTeethKey, *c.stored);
    if (c.selected) store.SetInt(SkinsController::kSelectedToothKey, *c.selected);
    // A fresh capture for each case keeps a message logged by an earlier row from satisfying a
    // later one.
    engine::LogCapture capture;
    Build();
    EXPECT_EQ(skins->UnlockedSkins(SkinKind::Tooth), c.owned);
    EXPECT_EQ(skins->SelectedSkin(SkinKind::Tooth), c.selection);
    EXPECT_EQ(skins->GetCurrentToothMaterial(), config->teethSkins[static_cast<std::size_t>(c.selection)]);
    EXPECT_EQ(skins->CurrentPrice(SkinKind::Tooth), c.price);
    EXPECT_EQ(capture.Contains("SkinsController::Load::"), c.logged) << capture.Text();
    // Loading repairs memory only.
    EXPECT_EQ(StoredTeeth(), c.stored);
    EXPECT_EQ(StoredToothSelection(), c.selected);
  }
}

TEST_F(SkinsFixture, WhenFirstEnabledItAnnouncesPricesThenEachKindsOwnedAndSelectedSkins) {
  store.SetString(SkinsController::kUnlockedGemsKey, "0;4");
  store.SetInt(SkinsController::kSelectedGemKey, 4);
  Build(30);
  // Two owned gems wrap round the two-entry list [0, 50] to entry 0, hence the gem price of 0. No
  // tooth list is stored, so that kind starts with skin 0 alone.
  EXPECT_EQ(Take(), (std::vector<std::string>{"balance 30", "tooth price 100", "gem price 0", "tooth owned [0]",
                                              "tooth selected 0", "gem owned [0,4]", "gem selected 4"}));
  EXPECT_EQ(skins->GetCurrentGemGameobject(), "Gem 4");
  // A stage start repeats the selections and nothing else, so listeners in a new stage get the
  // current skins without the prices or owned lists being sent again.
  StagesController::StageStarted.Raise(0, StageConfig{});
  EXPECT_EQ(Take(), (std::vector<std::string>{"tooth selected 0", "gem selected 4"}));
}

TEST_F(SkinsFixture, APurchaseChargesThePriceItStartedWithAfterTheRouletteAndStoresOnlyThen) {
  Build(1000);
  // The start-up announcements are thrown away, so the lists below hold the purchase alone.
  Take();
  UnlockToothSkinButton::UnlockToothSkinRequested.Raise();
  ASSERT_EQ(Take(), std::vector<std::string>{"tooth started"});
  // The draw is random, so the expected texts below are built from the skin actually won instead
  // of a fixed index.
  const int won = skins->SelectedSkin(SkinKind::Tooth);
  EXPECT_NE(won, 0);
  EXPECT_NE(won, SkinsConfig::kVideoSkin) << "the video skin is never drawn";
  EXPECT_EQ(skins->GetCurrentToothMaterial(), config->teethSkins[static_cast<std::size_t>(won)])
      << "the new skin is the current one at once";
  // The stored gold is still 1000 at this point; the available amount already leaves out the 100
  // of the running purchase, which is what stops a second purchase from spending it.
  EXPECT_EQ(SkinsController::AvailableGold(), 900) << "the price is promised away before it is charged";

  // Fourteen steps of 0.1 stop one short of the charge, and the single step below reaches 1.5
  // seconds.
  Seconds(1.4f);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(StoredTeeth()) << "nothing is stored before the charge";
  EXPECT_FALSE(StoredToothSelection());
  EXPECT_EQ(store.GetInt(GoldController::kGoldKey), 1000);

  Seconds(0.1f);
  const std::string w = std::to_string(won);
  // The owned list goes out before the unlock, and the balance drops before the selection and the
  // new prices. Two owned teeth now make the next one cost 200. The gem price is announced again
  // although it is still 50.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"tooth owned [0," + w + "]", "tooth unlocked " + w + " 100", "balance 900",
                                      "tooth selected " + w, "tooth price 200", "gem price 50"}));
  EXPECT_EQ(StoredTeeth(), "0;" + w);
  EXPECT_EQ(StoredToothSelection(), won);
  EXPECT_EQ(store.GetInt(GoldController::kGoldKey), 900);
  EXPECT_FALSE(store.HasUnsavedChanges()) << "the charge and the keys reach the file in the same frame";
}

TEST_F(SkinsFixture, AnotherKindsCompletionMidRouletteDoesNotChangeWhatIsCharged) {
  Build(1000);
  UnlockGemSkinButton::UnlockGemSkinRequested.Raise();
  // The gem starts half a second ahead, so it finishes at 1.5 seconds while the tooth roulette
  // runs on to 2.0.
  Seconds(0.5f);
  UnlockToothSkinButton::UnlockToothSkinRequested.Raise();
  Seconds(1.0f);  // the gem completes and the prices are worked out again, the tooth skin drawn counted
  // The current price has already moved to 200 because the drawn tooth counts as owned, yet the
  // running purchase must still charge the 100 it began with.
  EXPECT_EQ(skins->CurrentPrice(SkinKind::Tooth), 200);
  Take();
  Seconds(0.5f);
  const std::vector<std::string> completion = Take();
  // This has to be an assert, since the next line reads the second entry. The owned list comes
  // first and the unlock after it.
  ASSERT_GE(completion.size(), 3u);
  EXPECT_EQ(completion[1], "tooth unlocked " + std::to_string(skins->SelectedSkin(SkinKind::Tooth)) + " 100");
  EXPECT_EQ(GoldController::GetCurrentGoldAmount(), 1000 - 50 - 100);
}

TEST_F(SkinsFixture, QuittingMidRouletteLeavesOwnershipSelectionAndGoldAsTheyWereStored) {
  store.SetString(SkinsController::kUnlockedTeethKey, "0;3");
  store.SetInt(SkinsController::kSelectedToothKey, 3);
  // Two owned teeth make the price 200, which 500 gold covers, so the purchase really does start.
  Build(500);
  UnlockToothSkinButton::UnlockToothSkinRequested.Raise();
  Seconds(0.5f);
  // A selection of the other kind mid-roulette writes the tooth key as it was before the draw.
  GemSkinWidget::RequestSkinSelected.Raise(0);
  EXPECT_EQ(StoredToothSelection(), 3);
  Seconds(0.5f);
  // Destroying the scene one second in, before the charge is due at 1.5, plays the part of
  // quitting. Nothing may be written on the way out.
  runtime.reset();
  EXPECT_EQ(StoredTeeth(), "0;3");
  EXPECT_EQ(StoredToothSelection(), 3);
  EXPECT_EQ(store.GetInt(GoldController::kGoldKey), 500);
}

TEST_F(SkinsFixture, APurchaseStartsOnlyWhenItsPriceIsNotZeroTheUnchargedBalanceCoversItAndNoneOfItsKindRuns) {
  struct Case {
    const char* what;
    int gold;
    const char* storedTeeth;
    std::string requests;  // T tooth, G gem, in one frame
    std::string started;
    int goldAfter;
  };
  // With one skin of each kind owned, a tooth costs 100 and a gem 50. From 150 the tooth leaves
  // 50, just enough for the gem. From 140 it leaves 40, so the gem is refused; with the gem first,
  // 90 remain and the tooth is refused. In the "TT" row there is gold for both, so it is the
  // running purchase that blocks the second.
  const Case cases[] = {
      {"covered", 100, "0", "T", "T", 0},
      {"one gold short", 99, "0", "T", "", 99},
      {"nothing left to buy: price 0", 5000, "0;1;2;3;4;5;6;7", "T", "", 5000},
      {"a second of the same kind in flight", 1000, "0", "TT", "T", 900},
      {"both kinds covered together", 150, "0", "TG", "TG", 0},
      {"the second kind past what is not yet charged", 140, "0", "TG", "T", 40},
      {"the gem first, then the tooth refused", 140, "0", "GT", "G", 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.DeleteAll();
    store.SetString(SkinsController::kUnlockedTeethKey, c.storedTeeth);
    store.SetString(SkinsController::kUnlockedGemsKey, "0");
    Build(c.gold);
    Take();
    std::string started;
    // No step is run between the requests, so the second one meets the first while its price is
    // still uncharged.
    for (char request : c.requests) {
      if (request == 'T') UnlockToothSkinButton::UnlockToothSkinRequested.Raise();
      if (request == 'G') UnlockGemSkinButton::UnlockGemSkinRequested.Raise();
    }
    for (const std::string& line : Take())
      if (line.ends_with("started")) started += line.starts_with("tooth") ? "T" : "G";
    EXPECT_EQ(started, c.started);
    // This goes past the 1.5 second charge, so the final balance would also show a refused
    // purchase that was charged after all.
    Seconds(1.6f);
    EXPECT_EQ(GoldController::GetCurrentGoldAmount(), c.goldAfter);
  }
}

TEST_F(SkinsFixture, OnlyOwnedSkinsAreSelectedAndEverySelectionIsStored) {
  store.SetString(SkinsController::kUnlockedTeethKey, "0;5");
  Build();
  Take();
  // The four cover a locked skin, the video skin, and an index below and above the list. None may
  // reach the selection channel.
  for (int unowned : {3, 8, -1, 42}) ToothSkinWidget::RequestSkinSelected.Raise(unowned);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(skins->SelectedSkin(SkinKind::Tooth), 0);
  EXPECT_TRUE(log.Contains("is not owned; the selection stays"));

  ToothSkinWidget::RequestSkinSelected.Raise(5);
  EXPECT_EQ(Take(), std::vector<std::string>{"tooth selected 5"});
  EXPECT_EQ(StoredToothSelection(), 5);
  // The gem's spot colour follows the selected tooth skin: the gem selection is still 0 here, and
  // the colour is that of index 5.
  EXPECT_EQ(skins->GetCurrentGemSpotColor(), config->teethSpotColorsForGems[5]);
  // A selection is saved at once, without waiting for a later write.
  EXPECT_FALSE(store.HasUnsavedChanges());
}

}  // namespace
}  // namespace game
