// The shop's views, each against the channels it hears: the purchase button's interactable flag
// through a purchase, the badge against the cheapest price, the roulette's highlights, the cells'
// states and clicks, the price label and the shop's tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/gold_config.h"
#include "game/economy/gem_skin_widget.h"
#include "game/economy/gold_controller.h"
#include "game/economy/skin_cost_label.h"
#include "game/economy/skin_ready_to_unlock_notification.h"
#include "game/economy/skins_controller.h"
#include "game/economy/skins_fake_roulette.h"
#include "game/economy/tooth_skin_widget.h"
#include "game/economy/unlock_gem_skin_button.h"
#include "game/economy/unlock_tooth_skin_button.h"
#include "game/issues/plaque/decay.h"
#include "game/ui/open_shop_button.h"
#include "game/ui/shop_window.h"
#include "game/ui/window.h"
#include "tests/game/economy/nine_skins_config.h"

namespace game {
namespace {

// A canvas, the skins config and a gold controller whose balance grows by 50 for each plaque
// cleaned; no skins controller: the tests raise its channels themselves.
class ShopWidgetsFixture : public ::testing::Test {
 protected:
  // Both configs are bound before the controller is added, so they are there to resolve when it
  // wakes. The seed is fixed so that the skins the roulette lights are the same in every run.
  ShopWidgetsFixture() {
    engine::Log::SetEcho(false);
    engine::Random::InitState(11);
    auto gold = std::make_shared<GoldConfig>();
    gold->plaqueRemovedIncome = 50;
    runtime.container().BindInstance(gold);
    runtime.container().BindInstance(testing_support::NineSkinsEach());
    runtime.CreateObject("Gold").AddComponent<GoldController>();
  }
  // The echo flag belongs to the whole process, so it is put back for the tests that run after
  // this one.
  ~ShopWidgetsFixture() override { engine::Log::SetEcho(true); }

  engine::GameObject& Element(const char* name) { return engine::ui::CreateElement(runtime, name, canvas); }
  // Gold comes through the plaque channel instead of being written into the store, so the
  // controller itself raises the balance and the views hear of it as they would in play. Earn(5)
  // makes 250 gold.
  void Earn(int times) {
    for (int i = 0; i < times; ++i) Decay::Removed.Raise();
  }

  // The declaration order matters: members are destroyed from the last to the first, so the
  // runtime and its controllers go while the store is still bound, and the binding goes before the
  // store it points to.
  engine::SettingsStore store;  // memory only
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  engine::Runtime runtime;
  engine::GameObject& canvas = engine::ui::CreateCanvas(runtime, "Canvas");
};

// The rows below form one story told to a single button. Each starts from the price, balance and
// purchase state the rows before it left, so they cannot be reordered or run alone.
TEST_F(ShopWidgetsFixture, ThePurchaseButtonWaitsForAPriceTheBalanceAndItsKindsOwnCompletion) {
  Earn(20);  // 1000 gold
  engine::GameObject& object = Element("UnlockToothSkinButton");
  auto& button = object.AddComponent<engine::ui::Button>();
  object.AddComponent<UnlockToothSkinButton>();
  struct Step {
    const char* what;
    std::function<void()> happen;
    bool interactable;
  };
  // Twenty plaques give 1000 gold, short of 1200; four more make exactly 1200, and an equal
  // balance is enough. A price of 0 turns the button off however much gold there is. Once a
  // purchase begins, 1250 gold against a price of 300 no longer helps, nor do the gem channels.
  // Even its own completion leaves the button off, until the next price, 400, arrives.
  const Step steps[] = {
      {"no price yet, whatever the balance", [] {}, false},
      {"a price of 1200 over 1000 gold", [] { SkinsController::ToothSkinPriceChanged.Raise(1200); }, false},
      {"1200 gold", [this] { Earn(4); }, true},
      {"nothing left to buy", [] { SkinsController::ToothSkinPriceChanged.Raise(0); }, false},
      {"a price of 300", [] { SkinsController::ToothSkinPriceChanged.Raise(300); }, true},
      {"its kind's purchase begins", [] { SkinsController::ToothSkinUnlockingStarted.Raise(); }, false},
      {"a balance change mid-roulette", [this] { Earn(1); }, false},
      {"the other kind completes", [] { SkinsController::GemSkinUnlocked.Raise(3, 50); }, false},
      {"the other kind's price", [] { SkinsController::GemSkinPriceChanged.Raise(100); }, false},
      {"its own completion", [] { SkinsController::ToothSkinUnlocked.Raise(4, 300); }, false},
      {"the price that follows it", [] { SkinsController::ToothSkinPriceChanged.Raise(400); }, true},
  };
  for (const Step& step : steps) {
    step.happen();
    // No frame passes between the raise and this check, so the button has to update inside the
    // channel call itself.
    EXPECT_EQ(button.Interactable(), step.interactable) << step.what;
  }
  int requests = 0;
  // The subscription lasts as long as this object, so it has to be kept in a variable. The last
  // row left the button interactable, which the click below needs.
  engine::Subscription heard = UnlockToothSkinButton::UnlockToothSkinRequested.Subscribe([&] { ++requests; });
  button.Click();
  EXPECT_EQ(requests, 1);
}

TEST_F(ShopWidgetsFixture, TheBadgeShowsWhileTheBalanceReachesTheCheapestPriceThatIsNotZero) {
  engine::GameObject& object = Element("Badge");
  auto& group = object.AddComponent<engine::ui::CanvasGroup>();
  auto& badge = object.AddComponent<SkinReadyToUnlockNotification>();
  // Earnings count plaques, not gold, so a row's balance is fifty times that number.
  struct Case {
    int tooth, gem, earnings;
    bool shown;
  };
  // A price of 0 has to be skipped when the cheapest is picked: in the first row it would
  // otherwise count as reached, and the badge would show at 250 gold. With 800 and 250 the gem
  // price decides, so five plaques (250) show the badge and four (200) do not.
  const Case cases[] = {
      {300, 0, 5, false},  // 250 gold
      {300, 0, 6, true},   // 300
      {0, 0, 40, false},   // nothing left of either kind
      {800, 250, 5, true}, {800, 250, 4, false},
  };
  for (const Case& c : cases) {
    // The badge lives through all the rows while the gold controller is replaced, so each row
    // starts from no gold. The store is cleared first, or the new controller would load the
    // previous row's balance. The step separates the old object's removal from the new one's
    // creation, so that two controllers do not both count the same plaques.
    store.DeleteAll();
    runtime.Destroy(*runtime.Find("Gold"));
    runtime.Step(0.01f);
    runtime.CreateObject("Gold").AddComponent<GoldController>();
    // Prices come before the earnings, so the balance changes are what must bring the badge up in
    // the rows that show it.
    SkinsController::ToothSkinPriceChanged.Raise(c.tooth);
    SkinsController::GemSkinPriceChanged.Raise(c.gem);
    Earn(c.earnings);
    EXPECT_EQ(badge.IsShowing(), c.shown) << c.tooth << " / " << c.gem << " with " << c.earnings * 50;
    EXPECT_EQ(group.Alpha(), c.shown ? 1.0f : 0.0f);
    EXPECT_EQ(group.BlocksRaycasts(), c.shown) << "a hidden badge lets touches through";
  }
  // The starting values lie outside the expected range, so the first sample replaces both. The
  // last row left the badge hidden, which means the pulse runs whether or not it is shown. Two
  // seconds of frames are sampled to catch its peak.
  float smallest = 2, largest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    runtime.Step(1.0f / 60);
    smallest = std::min(smallest, object.transform().LocalScale().x);
    largest = std::max(largest, object.transform().LocalScale().x);
  }
  EXPECT_GE(smallest, 1.0f);
  EXPECT_NEAR(largest, 1.15f, 0.01f);
}

TEST_F(ShopWidgetsFixture, TheRouletteLightsLockedCellsOnlyAndGoesDarkAfterOneAndAHalfSeconds) {
  struct Case {
    std::vector<int> owned;
    std::size_t highlights;  // a list shorter than the grid lights nothing past its end
  };
  // Of the nine skins, eight have a price and index 8 is the video skin. Owning 0 to 7 therefore
  // leaves nothing that may light. In the last case there are three highlights and skins 0 and 2
  // are owned, so cell 1 is the one locked cell that has a glow.
  const Case cases[] = {{{0}, 9}, {{0, 1, 2, 3, 4, 5, 6, 7}, 9}, {{0, 2}, 3}};
  for (const Case& c : cases) {
    std::vector<engine::GameObject*> glows;
    // The highlights are filled in inside Build, so the list is complete before the component
    // wakes.
    engine::GameObject& grid = runtime.Build([&](engine::Runtime&, engine::Transform*) -> engine::GameObject& {
      engine::GameObject& built = Element("Grid");
      auto& lights = built.AddComponent<TeethSkinsFakeRoulette>();
      for (std::size_t i = 0; i < c.highlights; ++i) {
        engine::GameObject& glow = engine::ui::CreateElement(runtime, "Glow", built);
        lights.rouletteHighlights.push_back(&glow.AddComponent<engine::ui::Image>());
        glows.push_back(&glow);
      }
      return built;
    });
    auto& roulette = *grid.GetComponent<TeethSkinsFakeRoulette>();
    // The owned list must be raised before the start: with no skins controller in the scene, this
    // channel is how the roulette learns which cells are locked.
    SkinsController::UnlockedTeethSkinsChanged.Raise(c.owned);
    SkinsController::ToothSkinUnlockingStarted.Raise();
    int lit = 0;
    // The state is read before each step, so the first reading comes right after the start. The
    // loop covers 1.49 seconds, and the 0.02 step after it goes to 1.51. Both stop clear of the
    // 1.5 second end, so rounding in the summed time cannot decide the result.
    for (int frame = 0; frame < 149; ++frame) {
      const int on = roulette.LitHighlight();
      if (on >= 0) {
        ++lit;
        EXPECT_EQ(std::find(c.owned.begin(), c.owned.end(), on), c.owned.end()) << "an owned skin lit";
        EXPECT_NE(on, SkinsConfig::kVideoSkin);
      }
      // When nothing is lit the index is -1, which matches no glow, so the same check then demands
      // that all of them are dark.
      for (std::size_t i = 0; i < glows.size(); ++i)
        EXPECT_EQ(glows[i]->ActiveSelf(), static_cast<int>(i) == on) << "one highlight at a time";
      runtime.Step(0.01f);
    }
    // The count is of frames with a light on, not of different cells. Eight owned skins means all
    // the priced ones, since none of the cases owns the video skin.
    EXPECT_EQ(lit > 0, c.owned.size() < 8) << "nothing to light when every priced skin is owned";
    runtime.Step(0.02f);
    EXPECT_EQ(roulette.LitHighlight(), -1);
    for (engine::GameObject* glow : glows) EXPECT_FALSE(glow->ActiveSelf());
    // The old grid has to be gone before the next case raises the shared channels, or its roulette
    // would answer them too.
    runtime.Destroy(grid);
    runtime.Step(0.01f);
  }
}

TEST_F(ShopWidgetsFixture, CellsShowTheirStateAndAskToSelectOrToUnlockTheVideoSkin) {
  // Plain pointers are enough here: the runtime owns the objects and outlives the list.
  struct Cell {
    engine::GameObject* object;
    engine::ui::Button* button;
    GemSkinWidget* widget;
  };
  std::vector<Cell> cells;
  // Skin 3 is an ordinary priced skin and 8 is the video skin, so the two cells cover both kinds
  // of lock. The id and the state objects are set inside Build, before the widget wakes.
  for (int id : {3, 8})
    runtime.Build([&, id](engine::Runtime&, engine::Transform*) -> engine::GameObject& {
      engine::GameObject& object = Element("Cell");
      auto& button = object.AddComponent<engine::ui::Button>();
      auto& widget = object.AddComponent<GemSkinWidget>();
      widget.id = id;
      // Looping over the addresses of the four fields lets each receive its own new object.
      for (engine::GameObject** state :
           {&widget.lockedState, &widget.lockedAdState, &widget.unlockedState, &widget.selectedState})
        *state = &engine::ui::CreateElement(runtime, "State", object);
      widget.skinImage = &engine::ui::CreateElement(runtime, "Picture", object).AddComponent<engine::ui::Image>();
      cells.push_back({&object, &button, &widget});
      return object;
    });
  runtime.Step(0.01f);
  const SkinsConfig& config = runtime.container().Resolve<SkinsConfig>();
  // The sprites are all blank, but each is a separate object, so comparing pointers still tells
  // one skin's picture from another's.
  EXPECT_EQ(cells[0].widget->skinImage->GetSprite(), config.gemSkinsSprites[3]) << "the picture of its skin";
  EXPECT_EQ(cells[1].widget->skinImage->GetSprite(), config.gemSkinsSprites[8]);
  // Both channels write to one list, so a request of the wrong kind shows up as well as a missing
  // one.
  std::vector<std::string> requests;
  engine::Subscriptions heard;
  heard +=
      GemSkinWidget::RequestSkinSelected.Subscribe([&](int i) { requests.push_back("select " + std::to_string(i)); });
  heard +=
      GemSkinWidget::RequestSkinUnlockForRV.Subscribe([&](int i) { requests.push_back("video " + std::to_string(i)); });

  SkinsController::UnlockedGemsSkinsChanged.Raise({0});
  // The letters stand for locked, locked behind a video, and unlocked, in that order. The selected
  // mark is left out because it changes on other channels and is checked separately below.
  const auto states = [](const Cell& cell) {
    const SkinWidget& w = *cell.widget;
    return std::string(w.lockedState->ActiveSelf() ? "L" : "-") + (w.lockedAdState->ActiveSelf() ? "A" : "-") +
           (w.unlockedState->ActiveSelf() ? "U" : "-");
  };
  EXPECT_EQ(states(cells[0]), "L--");
  EXPECT_EQ(states(cells[1]), "-A-");
  // A refused click returns false and raises nothing, which is why the request list below holds
  // the video cell's two entries alone.
  EXPECT_FALSE(cells[0].button->Click()) << "a locked cell cannot be clicked";
  EXPECT_TRUE(cells[1].button->Click());
  EXPECT_TRUE(cells[1].button->Click()) << "the video cell asks each time";
  EXPECT_EQ(requests, (std::vector<std::string>{"video 8", "video 8"}));

  requests.clear();
  // Once owned, the video skin behaves like any other: its click now asks for selection instead of
  // a video.
  SkinsController::UnlockedGemsSkinsChanged.Raise({0, 3, 8});
  EXPECT_EQ(states(cells[0]), "--U");
  EXPECT_EQ(states(cells[1]), "--U");
  cells[0].button->Click();
  cells[1].button->Click();
  EXPECT_EQ(requests, (std::vector<std::string>{"select 3", "select 8"}));

  SkinsController::GemSkinSelected.Raise(3, "Gem 3");
  EXPECT_TRUE(cells[0].widget->selectedState->ActiveSelf());
  EXPECT_FALSE(cells[1].widget->selectedState->ActiveSelf());
  SkinsController::GemSkinUnlockingStarted.Raise();
  EXPECT_FALSE(cells[0].widget->selectedState->ActiveSelf()) << "the mark waits for the purchase to complete";
  // The index is 8 on purpose, the id of the second cell: a widget listening to the wrong kind's
  // channel would light its mark here.
  SkinsController::ToothSkinSelected.Raise(8, nullptr);
  EXPECT_FALSE(cells[1].widget->selectedState->ActiveSelf()) << "a tooth selection is not a gem's";
}

TEST_F(ShopWidgetsFixture, ThePriceLabelReadsUnlockAndThePriceOrMoreComingSoon) {
  engine::GameObject& object = Element("Price");
  auto& text = object.AddComponent<engine::ui::Text>();
  object.AddComponent<ToothSkinCostLabel>();
  SkinsController::ToothSkinPriceChanged.Raise(150);
  EXPECT_EQ(text.GetText(), "UNLOCK $150");
  // A gem price of 0 would switch the text to "More coming Soon" if this label listened to the
  // wrong kind.
  SkinsController::GemSkinPriceChanged.Raise(0);
  EXPECT_EQ(text.GetText(), "UNLOCK $150") << "the gem price is not this label's";
  SkinsController::ToothSkinPriceChanged.Raise(0);
  EXPECT_EQ(text.GetText(), "More coming Soon");
}

TEST_F(ShopWidgetsFixture, TheShopOpensOnRequestOnTheTabLastShownAndTheArrowsSwitchTabs) {
  // The pointer carries the component out of the build function, so the test can reach its fields
  // afterwards.
  ShopWindow* built = nullptr;
  // Built as a scene builds it: the authored fields are in place when the components wake.
  runtime.Build([&](engine::Runtime&, engine::Transform*) -> engine::GameObject& {
    engine::GameObject& root = Element("ShopWindow");
    root.AddComponent<engine::ui::CanvasGroup>();
    root.AddComponent<Window>();
    auto& shop = root.AddComponent<ShopWindow>();
    const auto tab = [&](const char* name) -> Window& {
      engine::GameObject& set = engine::ui::CreateElement(runtime, name, root);
      set.AddComponent<engine::ui::CanvasGroup>();
      return set.AddComponent<Window>();
    };
    shop._teethSetWindow = &tab("Teeth");
    shop._gemsSetWindow = &tab("Gems");
    // The arrows and their state objects hang from the canvas, not from the shop's root, so the
    // shop reaches them through these fields and not as its children.
    shop._leftArrowButton = &Element("Left").AddComponent<engine::ui::Button>();
    shop._rightArrowButton = &Element("Right").AddComponent<engine::ui::Button>();
    for (engine::GameObject** state :
         {&shop._leftActiveState, &shop._leftInactiveState, &shop._rightActiveState, &shop._rightInactiveState})
      *state = &Element("State");
    built = &shop;
    return root;
  });
  ShopWindow& shop = *built;
  Window& window = *shop.gameObject().GetComponent<Window>();
  runtime.Step(0.01f);
  // A tab's open state is separate from the shop's own: the teeth tab is already open while the
  // shop window is still closed. The left arrow is off because the teeth are the leftmost tab.
  EXPECT_TRUE(shop._teethSetWindow->IsOpened()) << "the tooth skins first";
  EXPECT_FALSE(shop._leftArrowButton->Interactable());
  EXPECT_FALSE(window.IsOpened());

  OpenShopButton::RequestShopWindow.Raise();
  EXPECT_TRUE(window.IsOpened());
  EXPECT_TRUE(shop._rightArrowButton->Click());
  EXPECT_TRUE(shop._gemsSetWindow->IsOpened());
  EXPECT_FALSE(shop._teethSetWindow->IsOpened());
  // The active state marks the side whose tab is showing, not an arrow that can be pressed: on the
  // gems tab the right side is active while its button is off.
  EXPECT_TRUE(shop._rightActiveState->ActiveSelf());
  EXPECT_FALSE(shop._leftActiveState->ActiveSelf());
  EXPECT_FALSE(shop._rightArrowButton->Interactable());

  window.Close();
  OpenShopButton::RequestShopWindow.Raise();
  EXPECT_TRUE(shop._gemsSetWindow->IsOpened()) << "reopening keeps the tab last chosen";
  // The click returning true also shows that the left arrow became usable again on the gems tab,
  // and that closing and reopening kept it so.
  EXPECT_TRUE(shop._leftArrowButton->Click());
  EXPECT_TRUE(shop._teethSetWindow->IsOpened());
}

}  // namespace
}  // namespace game
