// The screens' small components on their own, driven through the stage-flow channels: the result
// and stage labels, the stage labels of the HUD, the progress bar and the bonus badge, the gold
// labels, the burst after a win, the back-key walk, and a skip button with no video service.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_particles.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/gold_config.h"
#include "game/config/stage_config.h"
#include "game/economy/gold_controller.h"
#include "game/issues/engraving/engrave_controller.h"
#include "game/stages/stages_controller.h"
#include "game/tools/tool_mover.h"
#include "game/ui/continue_button.h"
#include "game/ui/gold_labels.h"
#include "game/ui/physical_button_controller.h"
#include "game/ui/skip_level_button.h"
#include "game/ui/stage_finished_labels.h"
#include "game/ui/stage_finished_particle_system.h"
#include "game/ui/stage_labels.h"
#include "game/ui/window.h"

namespace game {
namespace {

// Sixty steps make about one second, so the frame counts below read as time: 27 frames are 0.45 s
// and 180 are 3 s.
constexpr float kFrame = 1.0f / 60;

class ScreenComponentsTest : public ::testing::Test {
 protected:
  // Input is shared by the whole process, so it is cleared before and after each test; a key
  // pressed in one test would otherwise reach the next.
  ScreenComponentsTest() { engine::Input::Reset(); }
  ~ScreenComponentsTest() override { engine::Input::Reset(); }

  // A label element carrying T.
  template <typename T>
  engine::ui::Text& Label(const char* name = "Label") {
    engine::GameObject& object = engine::ui::CreateElement(runtime, name, canvas);
    auto& text = object.AddComponent<engine::ui::Text>();
    // T is handed no reference to the text, so it has to find the Text on its own object, which is
    // why that goes on first.
    object.AddComponent<T>();
    return text;
  }
  void Request(int stage, bool bonus = false) {
    StageConfig config;
    config.bonusLevel = bonus;
    config.pacientName = "Ben";
    StagesController::RequestStageSpawn.Raise(stage, config);
  }
  // A start carries a default StageConfig. Whatever a label shows from the configuration, such as
  // the bonus badge, has to come from the Request before it.
  void Start(int stage) { StagesController::StageStarted.Raise(stage, StageConfig{}); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(kFrame);
  }

  engine::Runtime runtime;
  // The canvas lives inside the runtime, so the runtime has to be declared, and therefore built,
  // first.
  engine::GameObject& canvas = engine::ui::CreateCanvas(runtime, "Canvas");
};

TEST_F(ScreenComponentsTest, TheResultLabelSaysCompleteTryAgainOrTheAccuracyThatCameFirst) {
  // Stands for an accuracy of 0/0. It has to become 0 before any conversion to an integer, since
  // C++ leaves converting a NaN undefined.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* why;
    std::vector<float> accuracies;  // reported during the stage
    bool success;
    const char* text;
  } cases[] = {
      {"a win without engravings", {}, true, "COMPLETE"},
      {"a loss without engravings", {}, false, "Try Again"},
      {"engraved at half, then lost by stress", {0.5f}, false, "Accuracy: 50%"},
      {"0.999 is not rounded up", {0.999f}, true, "Accuracy: 99%"},
      {"0.876 shows 87", {0.876f}, true, "Accuracy: 87%"},
      {"no teeth engraved: 0/0", {nan}, true, "Accuracy: 0%"},
  };
  // One label goes through the cases in turn, with the two that report no accuracy first. A
  // reported accuracy wins over both other texts, even on a loss, and its percentage is cut, not
  // rounded: 0.999 gives 99.9 and shows 99.
  engine::ui::Text& label = Label<StageResultLabel>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Start(2);
    for (float accuracy : c.accuracies) EngraveController::TotalAccuracyChanged.Raise(accuracy);
    StagesController::StageFinished.Raise(2, c.success, false);
    EXPECT_EQ(label.GetText(), c.text);
  }
}

TEST_F(ScreenComponentsTest, StageLabelsCountFromOne) {
  engine::ui::Text& finished = Label<StageFinishedWindowStageLabel>();
  engine::ui::Text& current = Label<CurrentStageLabel>();
  engine::ui::Text& next = Label<NextStageLabel>();
  engine::ui::Text& patient = Label<PatientNameLabel>();
  // Stage numbers on the channels count from zero, so stage 4 reads "Level 5" and the stage after
  // it reads "6".
  Request(4);
  EXPECT_EQ(current.GetText(), "Level 5") << "as soon as the stage is requested";
  EXPECT_EQ(patient.GetText(), "Ben");
  EXPECT_FALSE(finished.Enabled()) << "a request hides the finished screen's number";
  Start(4);
  EXPECT_EQ(next.GetText(), "6");
  // The finish names stage 0 although stage 4 was started, which shows that the finished label
  // takes its number from the finish itself: 0 + 1 gives "Level 1".
  StagesController::StageFinished.Raise(0, true, false);
  EXPECT_TRUE(finished.Enabled());
  EXPECT_EQ(finished.GetText(), "Level 1");
}

TEST_F(ScreenComponentsTest, TheProgressBarEmptiesAtOnceAndGrowsTowardTheShareAndTheHighlightMarksTheEnd) {
  engine::GameObject& bar = engine::ui::CreateElement(runtime, "Bar", canvas);
  bar.AddComponent<StageProgressBar>();
  engine::GameObject& glow = engine::ui::CreateElement(runtime, "Glow", canvas);
  auto& image = glow.AddComponent<engine::ui::Image>();
  glow.AddComponent<NextStageLabelBackground>();

  // The bar is first run up to the end, so the drop to zero has something to empty and the
  // highlight something to switch off.
  StagesController::StageProgressChanged.Raise(1);
  Frames(60);
  EXPECT_TRUE(image.Enabled());
  StagesController::StageProgressChanged.Raise(0);
  // No frame runs between the raise and this check, so the emptying cannot be part of the gradual
  // growth that the next step measures.
  EXPECT_EQ(bar.transform().LocalScale().x, 0) << "zero empties it at once";
  EXPECT_FALSE(image.Enabled());
  StagesController::StageProgressChanged.Raise(0.5f);
  Frames(60);
  // Half of the way is the target and 95 % of that is 0.475, so the scale may lie between 0.465
  // and 0.485. A bar that jumped straight to 0.5 would fail.
  EXPECT_NEAR(bar.transform().LocalScale().x, 0.5f * 0.95f, 0.01f) << "about 95 % of the way in a second";
  EXPECT_FALSE(image.Enabled()) << "the highlight waits for the end";
  EXPECT_EQ(bar.transform().LocalScale().y, 1);
}

TEST_F(ScreenComponentsTest, TheBonusBadgeShowsOnBonusStagesBeatsForTwoSecondsThenShrinksAway) {
  engine::ui::Text& badge = Label<BonusLevelLabel>();
  EXPECT_FALSE(badge.Enabled());
  Request(3, /*bonus=*/true);
  EXPECT_TRUE(badge.Enabled());
  Start(3);
  float largest = 0;
  // 115 frames are about 1.92 s, just inside the two seconds of beats. The largest scale is kept
  // frame by frame, because a single look could fall anywhere in a beat.
  for (int frame = 0; frame < 115; ++frame) {
    Frames(1);
    largest = std::max(largest, badge.transform().LocalScale().x);
  }
  // The lower limit stays a little under 1.1 because the frames may step over the exact peak of a
  // beat; the upper limit allows just for float rounding.
  EXPECT_GT(largest, 1.09f);
  EXPECT_LE(largest, 1.1f + 1e-4f) << "up to 10 % larger";
  // This brings the total to 175 frames, about 2.92 s after the start, when the shrinking must be
  // nearly over. The badge is then still enabled but tiny; the request below is what disables it.
  Frames(60);
  EXPECT_LT(badge.transform().LocalScale().x, 0.01f) << "gone a second after the beats";
  Request(4, /*bonus=*/false);
  EXPECT_FALSE(badge.Enabled());
}

TEST_F(ScreenComponentsTest, TheBalanceWritesItsFirstValueAtOnceAndLaterOnesWithABump) {
  engine::ui::Text& balance = Label<GoldAmountLabel>();
  // The first value counts as the stored balance, so text and scale are checked with no frame in
  // between.
  GoldController::GoldAmountChanged.Raise(40);
  EXPECT_EQ(balance.GetText(), "40");
  EXPECT_EQ(balance.transform().LocalScale().x, 1) << "no bump for the stored balance";
  GoldController::GoldAmountChanged.Raise(45);
  // Still the old text, because the second change is written when a frame runs. A caller that
  // reads the label straight after the raise sees the earlier amount.
  EXPECT_EQ(balance.GetText(), "40") << "written a moment later";
  Frames(1);
  EXPECT_EQ(balance.GetText(), "45");
  EXPECT_GT(balance.transform().LocalScale().x, 1.4f);
  Frames(180);
  EXPECT_NEAR(balance.transform().LocalScale().x, 1, 0.01f) << "the bump shrinks back";
}

TEST_F(ScreenComponentsTest, EachEarningSendsALabelFromTheToolAndTheNextRequestPutsThemAway) {
  // Bound before the build, so the config is already in the container when the components wake.
  runtime.container().BindInstance(std::make_shared<GoldConfig>());
  std::vector<GoldFloatingLabel*> labels;
  // Built as the scene builds it: the labels are in place before anything wakes.
  runtime.Build([&](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
    engine::GameObject& spawnerObject = engine::ui::CreateElement(rt, "Spawner", canvas);
    auto& spawner = spawnerObject.AddComponent<GoldFloatingLabelsSpawner>();
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& label = engine::ui::CreateElement(rt, "Floating", spawnerObject);
      engine::ui::CreateElement(rt, "Amount", label).AddComponent<engine::ui::Text>();
      labels.push_back(&label.AddComponent<GoldFloatingLabel>());
    }
    spawner.labels = labels;
    return spawnerObject;
  });

  // The tool's position has to be sent before the earning, since the request for a label carries
  // just the amount. The label then starts from the last position heard: (0.25, 0.5) lands at
  // (-250, 400).
  ToolMover::ToolNormalizedPositionChanged.Raise(0.25f, 0.5f);
  GoldController::RequestFloatingLabel.Raise(5);
  engine::GameObject& first = labels[0]->gameObject();
  ASSERT_TRUE(first.ActiveSelf());
  EXPECT_EQ(first.GetComponentInChildren<engine::ui::Text>()->GetText(), "$5");
  EXPECT_EQ(first.GetComponent<engine::ui::RectTransform>()->AnchoredPosition(), (engine::Vector2{-250, 400}))
      << "x is mirrored, y is not";
  Frames(40);  // two thirds of its second up
  const engine::Vector2 flown = first.GetComponent<engine::ui::RectTransform>()->AnchoredPosition();
  // The distance from the starting point is measured and not the direction, so the label may fly
  // out at any angle as long as it is about 300 away.
  EXPECT_NEAR(glm::length(flown - engine::Vector2{-250, 400}), 300, 15) << "out by the initial distance";
  // The first label is still in flight at two thirds of its second, so this earning has to use the
  // other one.
  GoldController::RequestFloatingLabel.Raise(7);
  EXPECT_TRUE(labels[1]->gameObject().ActiveSelf()) << "the second earning takes the free label";
  Request(1);
  // Neither label has finished its second here, so it is the stage request that switches them off
  // and not the end of their flight.
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_FALSE(labels[1]->gameObject().ActiveSelf());
}

TEST_F(ScreenComponentsTest, OnlyAWinBurstsAndOnlyAfterItsDelay) {
  engine::GameObject& object = engine::ui::CreateElement(runtime, "Burst", canvas);
  auto& particles = object.AddComponent<engine::ui::CanvasParticles>();
  auto& burst = object.AddComponent<StageFinishedParticleSystem>();
  // Half a second is 30 frames. The loss is given 60 frames to prove that nothing comes, while the
  // win is looked at after 27 frames and again after 33, just before and just after the delay.
  burst.stageFinishedDelay = 0.5f;
  StagesController::StageFinished.Raise(1, false, false);
  Frames(60);
  EXPECT_EQ(particles.AliveCount(), 0) << "a restart plays nothing";
  StagesController::StageFinished.Raise(1, true, true);
  Frames(27);
  EXPECT_EQ(particles.AliveCount(), 0);
  Frames(6);
  EXPECT_EQ(particles.AliveCount(), burst.burstCount) << "a skip counts as a win";
}

TEST_F(ScreenComponentsTest, ContinueIgnoresClicksForASecondAfterItsWindowOpensEvenWhenTheHudIsHidden) {
  engine::SettingsStore store;
  const auto bound = engine::SettingsStore::Bind(store);
  // Set before the window is created, so the window is hidden from its first moment on.
  store.SetInt(Window::kHudHiddenKey, 1);
  engine::GameObject& screen = engine::ui::CreateElement(runtime, "Screen", canvas);
  auto& window = screen.AddComponent<Window>();
  engine::GameObject& object = engine::ui::CreateElement(runtime, "Continue", screen);
  object.AddComponent<engine::ui::Image>();
  auto& button = object.AddComponent<engine::ui::Button>();
  engine::ui::CreateElement(runtime, "Label", object).AddComponent<engine::ui::Text>();
  // Added last, when the image, the button and the child text it works with are already in place.
  object.AddComponent<ContinueButton>();
  int requests = 0;
  const engine::Subscription heard = ContinueButton::RequestNextStage.Subscribe([&] { ++requests; });

  StagesController::StageFinished.Raise(2, false, false);
  EXPECT_EQ(object.GetComponentInChildren<engine::ui::Text>()->GetText(), "Try again");
  StagesController::StageFinished.Raise(2, true, true);
  EXPECT_EQ(object.GetComponentInChildren<engine::ui::Text>()->GetText(), "Next level") << "a skip counts as a win";
  // The waiting time runs from here and not from the finish above.
  window.Open();
  Frames(36);  // 0.6 s
  EXPECT_TRUE(button.Click());
  // Click returns true in both rounds, so the button itself took the hit. It is ContinueButton
  // that holds the request back until its second is over.
  EXPECT_EQ(requests, 0) << "too soon";
  Frames(30);  // 1.1 s
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(requests, 1) << "the invisible window still takes the click";
}

TEST_F(ScreenComponentsTest, TheBackKeyEndsTheWalkOfHandledKeysForItsFrame) {
  auto& controller = runtime.CreateObject("Keys").AddComponent<PhysicalButtonController>();
  // Escape stands between the two other keys, so a single frame shows both halves of the rule: the
  // key before it is reported and the key after it is not.
  controller.handledKeys = {engine::KeyCode::Return, engine::KeyCode::Escape, engine::KeyCode::Tab};
  std::vector<engine::KeyCode> pressed;
  const engine::Subscription heard =
      PhysicalButtonController::ButtonPressed.Subscribe([&](engine::KeyCode key) { pressed.push_back(key); });
  // The keys go down before the one frame runs, so the order of the report comes from handledKeys
  // and not from the timing of the presses.
  for (engine::KeyCode key : controller.handledKeys) engine::Input::PressKey(key);
  Frames(1);
  EXPECT_EQ(pressed, (std::vector<engine::KeyCode>{engine::KeyCode::Return, engine::KeyCode::Escape}))
      << "without an SDK the back press is the game's; the key after it waits";
}

TEST_F(ScreenComponentsTest, ASkipButtonWithNoVideoServiceHidesAndItsClickDoesNothing) {
  engine::GameObject& object = engine::ui::CreateElement(runtime, "Skip", canvas);
  object.AddComponent<engine::ui::Image>();
  auto& button = object.AddComponent<engine::ui::Button>();
  auto& skip = object.AddComponent<SkipLevelButton>();
  int skips = 0;
  const engine::Subscription heard = SkipLevelButton::SkipLevelRequested.Subscribe([&] { ++skips; });
  // Called by hand, with no frame run, so the hiding has to happen inside Refresh.
  skip.Refresh();
  EXPECT_FALSE(object.ActiveSelf()) << "no service, no video to offer";
  // Raising the channel goes around Click, so the handler has to cope with the missing service by
  // itself.
  button.onClick.Raise();  // a click that was on its way when the service went
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_EQ(skips, 0);
}

}  // namespace
}  // namespace game
