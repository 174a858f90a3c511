// The studio upgrades without the window: points from won stages, the bar and the percentage, an
// upgrade reached and its decoration shown at the next stage request, the replay at start-up,
// doubling, stored values past the list, and nothing more once every upgrade is reached.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/stage_config.h"
#include "game/economy/studio_upgrade_progress.h"
#include "game/economy/studio_upgrade_sprite_controller.h"
#include "game/economy/studio_upgraded_window.h"
#include "game/economy/studio_upgrades_controller.h"
#include "game/stages/stages_controller.h"

namespace game {
namespace {

// Plays the upgrades controller from outside: stage and window events are raised on static
// channels, and the results are read from a journal of the controller's events, the store, the
// bar, the label and three models. A test that needs saved progress writes it to the store first,
// then calls Launch, which builds a fresh runtime, and then raises events. Take empties the
// journal, so an expectation covers just what happened since the Take before it. The store belongs
// to the fixture and not to the runtime, so its values are already there when the controller
// wakes.
StudioUpgrade Upgrade(int cost, int unlock, int lock = -1) {
  StudioUpgrade upgrade;
  upgrade.costInStages = cost;
  upgrade.unlockSpriteId = unlock;
  upgrade.lockSpriteId = lock;
  return upgrade;
}

// The controller with a progress bar, a label and three decorations (ids 1, 2, 3), and a journal
// ("progress 1/2", "upgraded 1 new", "doubled 2").
class StudioUpgradesFixture : public ::testing::Test {
 protected:
  // The subscriptions come before any Launch, because the controller already raises events while
  // it starts, such as the replayed upgrades and the first progress.
  StudioUpgradesFixture() {
    engine::Log::SetEcho(false);
    _subs += StudioUpgradesController::ProgressChanged.Subscribe(
        [this](int points, int cost) { Note("progress " + std::to_string(points) + "/" + std::to_string(cost)); });
    _subs += StudioUpgradesController::StudioUpgraded.Subscribe([this](const StudioUpgrade& u, bool isNew) {
      Note("upgraded " + std::to_string(u.unlockSpriteId) + (isNew ? " new" : " replayed"));
    });
    _subs += StudioUpgradesController::UpgradeDoubled.Subscribe(
        [this](const StudioUpgrade& u) { Note("doubled " + std::to_string(u.unlockSpriteId)); });
  }
  // The runtime goes first, while the store is still bound and the journal's subscriptions still
  // hold, since members are destroyed after this body.
  ~StudioUpgradesFixture() override {
    runtime.reset();
    engine::Log::SetEcho(true);
  }

  void Launch(std::vector<StudioUpgrade> upgrades) {
    // The old runtime is gone before a new one is built, so two controllers never answer the same
    // static channels.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    auto config = std::make_shared<StudioUpgradesConfig>();
    config->Upgrades = std::move(upgrades);
    runtime->container().BindInstance(config);
    engine::GameObject& canvas = engine::ui::CreateCanvas(*runtime, "Canvas");
    bar = engine::ui::CreateElement(*runtime, "Bar", canvas).GetComponent<engine::ui::RectTransform>();
    bar->gameObject().AddComponent<StudioUpgradeProgressBarController>();
    label = &engine::ui::CreateElement(*runtime, "Label", canvas).AddComponent<engine::ui::Text>();
    label->gameObject().AddComponent<StudioUpgradeProgressLabelController>();
    decorations.clear();
    for (int id : {1, 2, 3}) {
      engine::GameObject& decoration = runtime->CreateObject("Decoration");
      auto& sprite = decoration.AddComponent<StudioUpgradeSpriteController>();
      sprite.id = id;
      sprite.target = &runtime->CreateObject("Model", &decoration.transform());
      decorations.push_back(sprite.target);
    }
    // The controller comes after the bar, the label and the decorations, so they are there to hear
    // what it raises on starting.
    controller = &runtime->CreateObject("Upgrades").AddComponent<StudioUpgradesController>();
    runtime->Step(0.1f);
  }
  void Finish(bool success) { StagesController::StageFinished.Raise(0, success, false); }
  void RequestStage() { StagesController::RequestStageSpawn.Raise(0, StageConfig{}); }
  // Gives one sign for each model in the order of the ids, so --+ means that decoration 3 alone is
  // active.
  std::string Shown() const {
    std::string shown;
    for (const engine::GameObject* model : decorations) shown += model->ActiveSelf() ? "+" : "-";
    return shown;
  }

  void Note(std::string line) { journal.push_back(std::move(line)); }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  engine::SettingsStore store;  // memory only
  // Declared after the store it binds, so it is destroyed before it.
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  std::unique_ptr<engine::Runtime> runtime;
  StudioUpgradesController* controller = nullptr;
  engine::ui::RectTransform* bar = nullptr;
  engine::ui::Text* label = nullptr;
  std::vector<engine::GameObject*> decorations;
  std::vector<std::string> journal;

 private:
  // Declared last and so destroyed first: the handlers capture this and write to the journal.
  engine::Subscriptions _subs;
};

TEST_F(StudioUpgradesFixture, WonStagesFillTheBarAndReachingTheCostUpgradesTheStudioAtTheNextStageRequest) {
  Launch({Upgrade(2, 1), Upgrade(3, 2)});
  EXPECT_EQ(Take(), std::vector<std::string>{"progress 0/2"});
  RequestStage();
  EXPECT_EQ(Shown(), "---");

  Finish(true);
  EXPECT_EQ(Take(), std::vector<std::string>{"progress 1/2"});
  // One point of two gives a fraction of 0.5, and 277.5 is half of 555.
  EXPECT_FLOAT_EQ(bar->SizeDelta().x, 277.5f);
  EXPECT_FLOAT_EQ(bar->SizeDelta().y, 76);
  EXPECT_EQ(label->GetText(), "50%");

  Finish(false);
  EXPECT_TRUE(Take().empty()) << "a failed stage changes nothing";
  Finish(true);
  // The full bar is reported first, then the emptied one still against the old cost of 2, and the
  // upgrade last. The new cost of 3 first appears with the next point.
  EXPECT_EQ(Take(), (std::vector<std::string>{"progress 2/2", "progress 0/2", "upgraded 1 new"}));
  EXPECT_EQ(controller->Level(), 1);
  EXPECT_EQ(store.GetInt(StudioUpgradesController::kLevelKey), 1);
  EXPECT_EQ(store.GetInt(StudioUpgradesController::kPointsKey), 0);
  EXPECT_EQ(Shown(), "---") << "the new decoration waits for the next stage";
  RequestStage();
  EXPECT_EQ(Shown(), "+--");

  Finish(true);
  EXPECT_EQ(Take(), std::vector<std::string>{"progress 1/3"});
  EXPECT_EQ(label->GetText(), "33%");
  EXPECT_FALSE(store.HasUnsavedChanges()) << "every point is on disk";
}

TEST_F(StudioUpgradesFixture, ABarPlacedAfterTheControllerStartsFromTheProgressItHolds) {
  store.SetInt(StudioUpgradesController::kPointsKey, 1);
  Launch({Upgrade(4, 1)});
  engine::GameObject& late = engine::ui::CreateElement(*runtime, "LateLabel", *runtime->Find("Canvas"));
  auto& text = late.AddComponent<engine::ui::Text>();
  // No Step follows, so the label has to take the held progress, 1 of 4, as it is added; it cannot
  // wait for the next event.
  late.AddComponent<StudioUpgradeProgressLabelController>();
  EXPECT_EQ(text.GetText(), "25%");
}

TEST_F(StudioUpgradesFixture, ARelaunchReplaysTheUpgradesReachedAndShowsTheirDecorationsAtOnce) {
  store.SetInt(StudioUpgradesController::kLevelKey, 2);
  store.SetInt(StudioUpgradesController::kPointsKey, 1);
  // The second upgrade puts decoration 3 in the place of decoration 1.
  Launch({Upgrade(1, 1), Upgrade(1, 3, 1), Upgrade(4, 2)});
  // Stored level 2 means the first two entries are reached, so both are replayed in list order
  // before the single progress report, which sets the stored point against the third entry's cost
  // of 4.
  EXPECT_EQ(Take(), (std::vector<std::string>{"upgraded 1 replayed", "upgraded 3 replayed", "progress 1/4"}));
  EXPECT_EQ(Shown(), "--+");
}

TEST_F(StudioUpgradesFixture, AWatchedDoubleGrantsTheNextUpgradeAtOnceAndNothingWhenNoneIsLeft) {
  Launch({Upgrade(1, 1), Upgrade(5, 2)});
  Finish(true);
  RequestStage();
  Take();
  StudioUpgradedWindow::DoubleRewardRequested.Raise();
  // The second upgrade costs 5 points and none are held, so the double grants it free of points
  // and without a progress report.
  EXPECT_EQ(Take(), (std::vector<std::string>{"upgraded 2 new", "doubled 2"}));
  EXPECT_EQ(Shown(), "++-") << "a doubled upgrade shows at once";
  EXPECT_EQ(controller->Points(), 0);
  EXPECT_FALSE(controller->HasUpgradeLeft());

  StudioUpgradedWindow::DoubleRewardRequested.Raise();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(controller->Level(), 2);
  Finish(true);
  EXPECT_TRUE(Take().empty()) << "no progress once every upgrade is reached";
  EXPECT_EQ(store.GetInt(StudioUpgradesController::kPointsKey), 1) << "points still count and are stored";
}

TEST_F(StudioUpgradesFixture, StoredValuesPastTheListAreClampedInMemoryWithoutRewritingTheKeys) {
  struct Case {
    int level, points;
    int levelRead, pointsRead;
  };
  // Each row gives the stored level and points, then what the controller should read. With two
  // upgrades in the list, level 9 becomes 2 while its 3 points stay, -4 points become 0 and level
  // -2 becomes 0.
  const Case cases[] = {{9, 3, 2, 3}, {1, -4, 1, 0}, {-2, 0, 0, 0}};
  for (const Case& c : cases) {
    store.DeleteAll();
    store.SetInt(StudioUpgradesController::kLevelKey, c.level);
    store.SetInt(StudioUpgradesController::kPointsKey, c.points);
    // The capture has to exist before Launch, since the message comes from Awake.
    engine::LogCapture log;
    Launch({Upgrade(1, 1), Upgrade(2, 2)});
    EXPECT_EQ(controller->Level(), c.levelRead) << c.level;
    EXPECT_EQ(controller->Points(), c.pointsRead) << c.points;
    EXPECT_TRUE(log.Contains("StudioUpgradesController::Awake:: stored level"));
    EXPECT_EQ(store.GetInt(StudioUpgradesController::kLevelKey), c.level);
    EXPECT_EQ(store.GetInt(StudioUpgradesController::kPointsKey), c.points);
  }
}

}  // namespace
}  // namespace game
