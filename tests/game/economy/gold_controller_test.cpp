// The gold controller on its own: every fix pays its income with a label asked for first, the
// stage's gold is published at every finish and multiplied once by a claim, skins cost their
// price, the balance survives hand edits of "Gold", and what is saved when.
#include "game/economy/gold_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/config/gold_config.h"
#include "game/config/stage_config.h"
#include "game/economy/double_gold_button.h"
#include "game/economy/skins_controller.h"
#include "game/issues/braces/braces.h"
#include "game/issues/cavities/hole.h"
#include "game/issues/engraving/engrave_controller.h"
#include "game/issues/extraction/dead_tooth.h"
#include "game/issues/grills/golden_grills.h"
#include "game/issues/plaque/decay.h"
#include "game/issues/shaping/sharpening.h"
#include "game/stages/stages_controller.h"

namespace game {
namespace {

// The largest balance an int can hold. Adding past it would be undefined behaviour, so the tests
// expect the balance to stop here.
constexpr int kMaxGold = std::numeric_limits<int>::max();

// Incomes all different, so a channel wired to the wrong field pays a wrong amount.
GoldConfig DistinctIncomes() {
  GoldConfig config;
  config.plaqueRemovedIncome = 2;
  config.cariesRemovedIncome = 3;
  config.decayRemovedIncome = 5;
  config.decayReplacedIncome = 7;
  config.bracesPlacedIncome = 11;
  config.goldPaintedIncome = 13;
  // This income is scaled by an accuracy before it is paid, so it has a test of its own and is
  // absent from the table of fixed incomes.
  config.toothEngravedIncome = 30;
  config.toothSharpenedIncome = 17;
  return config;
}

// A memory-only store bound as the game's, a runtime with the gold controller of `config` and a
// journal of the gold channels ("label 2", "balance 2", "stage 7", "doubled").
class GoldFixture : public ::testing::Test {
 protected:
  // The journal subscribes before a controller exists; otherwise the balance announced while the
  // controller is being enabled would be missed.
  GoldFixture() {
    engine::Log::SetEcho(false);
    _subs += GoldController::RequestFloatingLabel.Subscribe([this](int n) { Note("label " + std::to_string(n)); });
    _subs += GoldController::GoldAmountChanged.Subscribe([this](int n) { Note("balance " + std::to_string(n)); });
    _subs += GoldController::StageGoldDefined.Subscribe([this](int n) { Note("stage " + std::to_string(n)); });
    _subs += GoldController::GoldDoubled.Subscribe([this] { Note("doubled"); });
  }
  // The echo setting is shared by the whole process, so it is switched back on for later tests.
  ~GoldFixture() override { engine::Log::SetEcho(true); }

  // Fills the shared config in place and binds it before the component is added. The controller
  // then uses the very object the fixture holds, so a test can change an income after the build.
  GoldController& Build(const GoldConfig& tuning = GoldConfig{}) {
    *config = tuning;
    _runtime.container().BindInstance(config);
    controller = &_runtime.CreateObject("Gold").AddComponent<GoldController>();
    return *controller;
  }

  // These scenes hold no stages controller, so its two channels are raised by hand, the spawn
  // request before the start. The bonus flag travels inside the stage and decides how much a later
  // claim adds.
  void StartStage(bool bonus) {
    StageConfig stage;
    stage.bonusLevel = bonus;
    StagesController::RequestStageSpawn.Raise(0, stage);
    StagesController::StageStarted.Raise(0, stage);
  }

  // Entries are kept in the order the channels fire, which lets a test check order and content
  // with one vector comparison.
  void Note(std::string line) { journal.push_back(std::move(line)); }
  // The journal since the last call.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  // Reads the store and not the controller, so a balance that changed in memory but was never
  // written is noticed.
  std::optional<int> Stored() const { return store.TryGetInt(GoldController::kGoldKey); }

  engine::SettingsStore store;  // memory only
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  engine::Runtime _runtime;
  std::shared_ptr<GoldConfig> config = std::make_shared<GoldConfig>();  // the controller's, may be retuned
  GoldController* controller = nullptr;
  std::vector<std::string> journal;

 private:
  // Declared last and so destroyed first: the callbacks capture this and write to the journal, and
  // they must be gone before the journal is.
  engine::Subscriptions _subs;
};

TEST_F(GoldFixture, EachFixPaysItsIncomeWithTheLabelAskedForBeforeTheBalanceChanges) {
  // The balance goes into the store before the build, because it is read when the controller comes
  // up.
  store.SetInt(GoldController::kGoldKey, 100);
  Build(DistinctIncomes());
  EXPECT_EQ(Take(), std::vector<std::string>{"balance 100"}) << "the stored balance is announced when enabled";
  StartStage(false);

  struct Income {
    const char* what;
    std::function<void()> raise;
    int pay;
  };
  const Income incomes[] = {
      {"plaque cleaned", [] { Decay::Removed.Raise(); }, 2},
      {"cavity filled", [] { Hole::Removed.Raise(); }, 3},
      {"decayed tooth pulled", [] { DeadTooth::Pulled.Raise(); }, 5},
      {"new tooth set", [] { DeadTooth::Removed.Raise(); }, 7},
      {"bracket attached", [] { Braces::Attached.Raise(); }, 11},
      {"grill painted", [] { GoldenGrills::Removed.Raise(); }, 13},
      {"tooth shaped", [] { Sharpening::Removed.Raise(); }, 17},
  };
  // Both totals are followed by hand. Plaque gives 102 and 2, the cavity 105 and 5, and after all
  // seven incomes the balance is 158 and the stage's gold 58.
  int balance = 100;
  int stage = 0;
  for (const Income& income : incomes) {
    income.raise();
    balance += income.pay;
    stage += income.pay;
    // Comparing the whole journal proves the order, label before balance, and also that the
    // payment raised nothing else.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"label " + std::to_string(income.pay), "balance " + std::to_string(balance)}))
        << income.what;
    EXPECT_EQ(Stored(), balance) << income.what;
  }
  // The 100 from the store is part of the balance but not of what the stage earned.
  EXPECT_EQ(controller->GoldCollectedInThisStage(), stage);
  EXPECT_EQ(GoldController::GetCurrentGoldAmount(), balance);

  // Disabling and enabling again announces nothing: only the first enable fills the label.
  controller->SetEnabled(false);
  controller->SetEnabled(true);
  EXPECT_TRUE(Take().empty());
}

TEST_F(GoldFixture, EngravingPaysItsIncomeTimesTheClampedAccuracyTruncated) {
  struct Case {
    int income;
    float accuracy;
    int pay;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The product is cut off, not rounded: 30 x 0.876 = 26.28 pays 26, and 1 x 0.99 pays 0. An
  // accuracy of 1.5 is limited to 1 and pays 30, but infinity pays 0, so values that are not
  // finite are handled before the clamp.
  const Case cases[] = {
      {1, 0.99f, 0},  {1, 1, 1},    {30, 0.5f, 15}, {30, 0.876f, 26}, {30, 1.5f, 30},
      {30, -0.2f, 0}, {30, nan, 0}, {30, inf, 0},   {30, -inf, 0},
  };
  Build();
  // Drops the balance announced by the build, so that the first case is compared with its own two
  // entries.
  Take();
  int balance = 0;
  for (const Case& c : cases) {
    // The controller holds this same object, so the new income applies to the next engraving
    // without building anything again.
    config->toothEngravedIncome = c.income;
    EngraveController::TotalAccuracyChanged.Raise(c.accuracy);
    balance += c.pay;
    // A pay of 0 still flies its label and announces the unchanged balance.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"label " + std::to_string(c.pay), "balance " + std::to_string(balance)}))
        << c.income << " x " << c.accuracy;
  }
}

TEST_F(GoldFixture, AClaimPaysTheStageGoldTwiceOrFourTimesMoreOnceAndIsSaved) {
  // The added amount comes on top of the 7 already paid: an ordinary stage adds 2 x 7 = 14 and
  // ends at 21, a bonus stage adds 4 x 7 = 28 and ends at 35.
  struct Case {
    bool bonus;
    int added;
  };
  for (const Case c : {Case{false, 14}, Case{true, 28}}) {
    SCOPED_TRACE(c.bonus ? "bonus stage" : "ordinary stage");
    // Clears the balance of the round before, so both rounds start from 0.
    store.DeleteAll();
    // A runtime local to the round takes its controller with it at the end. If the first
    // controller lived on, it would answer the shared channels in the second round and gold would
    // be paid twice.
    engine::Runtime runtime;
    runtime.container().BindInstance(std::make_shared<GoldConfig>());
    runtime.CreateObject("Gold").AddComponent<GoldController>();
    StartStage(c.bonus);
    // The worked example: plaque on three teeth, two cavities, one decayed tooth pulled and replaced.
    for (int i = 0; i < 3; ++i) Decay::Removed.Raise();
    // At the default incomes the seven fixes pay 3 + 2 + 1 + 1 = 7, the stage gold that the finish
    // publishes.
    for (int i = 0; i < 2; ++i) Hole::Removed.Raise();
    DeadTooth::Pulled.Raise();
    DeadTooth::Removed.Raise();
    Take();
    // A finish that is neither a failure nor a skip; the next test raises those two.
    StagesController::StageFinished.Raise(0, true, false);
    EXPECT_EQ(Take(), std::vector<std::string>{"stage 7"});
    EXPECT_FALSE(store.HasUnsavedChanges()) << "the stage's pay is saved when it ends";

    DoubleGoldButton::MultiplyGoldRequested.Raise();
    const std::string balance = "balance " + std::to_string(7 + c.added);
    EXPECT_EQ(Take(), (std::vector<std::string>{balance, "doubled"})) << "no label for the multiplied gold";
    EXPECT_EQ(Stored(), 7 + c.added);
    EXPECT_FALSE(store.HasUnsavedChanges()) << "the claim is saved at once";

    DoubleGoldButton::MultiplyGoldRequested.Raise();
    // The channels still fire on the second claim, with the same balance, so listeners get their
    // answer although nothing is paid.
    EXPECT_EQ(Take(), (std::vector<std::string>{balance, "doubled"})) << "a second claim adds nothing";
  }
}

TEST_F(GoldFixture, EveryFinishPublishesWhatTheStagePaidAndLateGoldCountsForTheFinishedStage) {
  Build();
  StartStage(false);
  Decay::Removed.Raise();
  Decay::Removed.Raise();
  Take();
  StagesController::StageFinished.Raise(0, false, false);  // the stress limit
  EXPECT_EQ(Take(), std::vector<std::string>{"stage 2"}) << "a failed stage keeps and shows its pay";
  EXPECT_EQ(Stored(), 2);
  EXPECT_FALSE(store.HasUnsavedChanges()) << "a failure stores no index, but the pay is saved";

  // Gold paid between the finish and the next start still belongs to the finished stage.
  Hole::Removed.Raise();
  EXPECT_EQ(controller->GoldCollectedInThisStage(), 3);
  DoubleGoldButton::MultiplyGoldRequested.Raise();
  // The claim multiplies the 3 collected by now and not the 2 published at the finish, so the
  // balance becomes 3 + 2 x 3 = 9.
  EXPECT_EQ(controller->GoldAmount(), 3 + 6);

  StartStage(false);
  // The start of a stage clears its gold while the balance stays. That is why late gold can count
  // for the finished stage until then.
  EXPECT_EQ(controller->GoldCollectedInThisStage(), 0);
  Take();
  StagesController::StageFinished.Raise(0, true, true);  // a skip
  // A stage that earned nothing still publishes its total, so whoever shows it gets a 0 and not
  // the number of the stage before.
  EXPECT_EQ(Take(), std::vector<std::string>{"stage 0"});
}

TEST_F(GoldFixture, ABoughtSkinCostsItsPriceAndIsSavedAtOnceWhileAVideoSkinCostsNothing) {
  store.SetInt(GoldController::kGoldKey, 500);
  // Saving here clears the unsaved mark left by the line above; without it the check after the
  // free skins would see the test's own change.
  store.Save();
  Build();
  Take();
  // The second number is the price, and 0 stands for a skin that was not paid for in gold.
  SkinsController::ToothSkinUnlocked.Raise(3, 0);
  SkinsController::GemSkinUnlocked.Raise(1, 0);
  EXPECT_TRUE(Take().empty()) << "a skin unlocked for a video raises nothing";
  EXPECT_FALSE(store.HasUnsavedChanges()) << "and leaves the store untouched";

  SkinsController::ToothSkinUnlocked.Raise(3, 300);
  EXPECT_EQ(Take(), std::vector<std::string>{"balance 200"}) << "no label for spending";
  EXPECT_FALSE(store.HasUnsavedChanges()) << "a purchase is saved at once";
  SkinsController::GemSkinUnlocked.Raise(1, 150);
  // 500 - 300 - 150 leaves 50, so tooth and gem skins draw on the same balance.
  EXPECT_EQ(Stored(), 50);
  EXPECT_EQ(controller->GoldCollectedInThisStage(), 0) << "spending leaves the stage's gold alone";
}

TEST_F(GoldFixture, EarningsWaitForTheNextSaveAndLosingFocusSavesThem) {
  Build();
  Decay::Removed.Raise();
  // The new balance is in the store at once, where other code can read it; what waits is the save.
  EXPECT_EQ(Stored(), 1);
  EXPECT_TRUE(store.HasUnsavedChanges()) << "an earning alone writes no file";
  // Losing focus must save, since the game may be closed while in the background without another
  // chance to write.
  engine::Application::SetFocused(false);
  EXPECT_FALSE(store.HasUnsavedChanges());
  // The focus state is shared by the whole process and is put back for the tests that follow.
  engine::Application::SetFocused(true);
}

TEST_F(GoldFixture, AHandEditedBalanceReadsNegativeAsZeroAndSaturatesAtTheLimit) {
  struct Case {
    int stored;
    int read;
  };
  // A stored -40 is read as 0, while a balance 3 below the limit is read as it stands. The store
  // keeps this last value for the rest of the test.
  for (const Case c : {Case{-40, 0}, Case{kMaxGold - 3, kMaxGold - 3}}) {
    store.SetInt(GoldController::kGoldKey, c.stored);
    // Each controller goes away with the runtime of its round, so none is left to answer the
    // channels raised after the loop.
    engine::Runtime runtime;
    runtime.container().BindInstance(std::make_shared<GoldConfig>(DistinctIncomes()));
    auto& gold = runtime.CreateObject("Gold").AddComponent<GoldController>();
    EXPECT_EQ(gold.GoldAmount(), c.read) << c.stored;
  }
  // The last one sits 3 below the limit: earning, then multiplying, stop at the limit.
  engine::Runtime runtime;
  runtime.container().BindInstance(std::make_shared<GoldConfig>(DistinctIncomes()));
  auto& gold = runtime.CreateObject("Gold").AddComponent<GoldController>();
  StartStage(true);
  // Pays 17 where only 3 still fit, so the sum has to stop at the limit instead of wrapping to a
  // negative balance.
  Sharpening::Removed.Raise();
  EXPECT_EQ(gold.GoldAmount(), kMaxGold);
  // The stage is a bonus one, so the claim tries to add four times its gold to a balance already
  // at the limit.
  DoubleGoldButton::MultiplyGoldRequested.Raise();
  EXPECT_EQ(gold.GoldAmount(), kMaxGold);
  EXPECT_EQ(Stored(), kMaxGold);
  // Spending from a full balance takes off the exact price; earlier gold beyond the limit is not
  // remembered.
  SkinsController::ToothSkinUnlocked.Raise(0, 400);
  EXPECT_EQ(gold.GoldAmount(), kMaxGold - 400);
}

TEST_F(GoldFixture, InstanceIsTheSceneControllerUntilItIsDestroyed) {
  EXPECT_EQ(GoldController::Instance(), nullptr);
  // The static getter must answer without a controller in the scene, and it gives 0.
  EXPECT_EQ(GoldController::GetCurrentGoldAmount(), 0);
  store.SetInt(GoldController::kGoldKey, 42);
  GoldController& gold = Build();
  EXPECT_EQ(GoldController::Instance(), &gold);
  EXPECT_EQ(GoldController::GetCurrentGoldAmount(), 42);
  engine::Destroy(gold.gameObject());
  // The destroyed object is given a frame to go before Instance is expected to be null again, so
  // that later callers do not get a dangling pointer.
  _runtime.Step(0.02f);
  EXPECT_EQ(GoldController::Instance(), nullptr);
}

}  // namespace
}  // namespace game
