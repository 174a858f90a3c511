// The screens in the whole game, pressed with the finger as a player presses them: the main menu
// waits for the start, the stage-finished screen opens after the finish and guards its continue
// button for a second, a restart reads "Try again" and brings the same stage, the reward claim
// multiplies the stage's gold after a watched video and stays usable after a closed one, offline it
// hides instead of dying, and one back-key press closes a pop-up without asking to quit.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_particles.h"
#include "engine/ui/text.h"
#include "game/automation/screen_taps.h"
#include "game/economy/double_gold_button.h"
#include "game/economy/gold_controller.h"
#include "game/services/ads_controller.h"
#include "game/services/sdk/local_sdk.h"
#include "game/ui/stage_finished_window.h"
#include "game/ui/touch_block.h"
#include "game/ui/window.h"
#include "scenario/whole_game_fixture.h"

namespace game {
namespace {

// Plays the game through its screens with a simulated finger and compares the open windows, their
// labels, the saved gold and the SDK's overlays with what a player should meet. Two channels keep
// the clock for it: a finished stage stores its time and forgets the last opening, and the
// finished screen's activation stores the new one. Tests launch a stage, end it through the bot or
// a button, and wait relative to that opening before they look or tap. The stage flow recorded as
// lines shows which stage was requested, started or finished, and in what order.
class ScreensScenarioTest : public testing_support::WholeGameTest {
 protected:
  ScreensScenarioTest() {
    _subscriptions += StageFinishedWindow::BecameActive.Subscribe([this] { openedAt = engine::Time::SinceStart(); });
    _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool, bool) {
      finishedAt = engine::Time::SinceStart();
      // Without this, a wait after a later finish could be met by the opening of an earlier
      // finished screen, as in the second case of the claim test.
      openedAt.reset();
    });
    _subscriptions += StagesController::StageProgressChanged.Subscribe([this](float p) { progress.push_back(p); });
  }

  // Presses and lifts the finger on the button; false (doing nothing) when a finger could not
  // press it now.
  bool Tap(const char* name) {
    // The press and the lift each get a frame of their own, so the game sees a finger go down and
    // then up. True means only that the finger could reach the button: a button that ignores the
    // press still gives true, which the continue guard's check relies on.
    const std::optional<engine::Vector2> point = TappablePoint(*runtime, name);
    if (!point) return false;
    engine::Input::PressFinger(*point);
    runtime->Step(kFrame);
    engine::Input::ReleaseFinger();
    runtime->Step(kFrame);
    return true;
  }
  bool IsOpen(const char* windowName) const {
    // A missing object counts as closed. An object that is found must carry a Window, because the
    // component is used without a check.
    const engine::GameObject* object = runtime->Find(windowName);
    return object != nullptr && object->GetComponent<Window>()->IsOpened();
  }
  std::string TextOf(const char* name) const {
    // The labels on the open screens; several screens carry a stage label.
    for (const engine::ui::Text* text : runtime->FindObjectsOfType<engine::ui::Text>())
      if (text->gameObject().Name() == name && text->gameObject().ActiveInHierarchy() && text->Enabled())
        return text->GetText();
    // A value no label shows, so a missing or hidden label fails a comparison visibly and is not
    // mistaken for an empty one.
    return "<none>";
  }
  // The button must exist and have a direct route to a child named "Label" with a Text on it.
  // Unlike TextOf, this reads the label whether or not it is showing.
  std::string ButtonLabel(const char* button) const {
    const engine::Transform* label = runtime->Find(button)->transform().Find("Label");
    return label->gameObject().GetComponent<engine::ui::Text>()->GetText();
  }
  // Steps until the stage-finished screen has been fully open for `seconds`.
  bool WaitAfterOpened(double seconds) {
    // The time counts from the opening, not from this call. After a wait of 0.6, a wait of 1.1
    // steps only about half a second more. The 10 s limit also has to cover the delay between the
    // finish and the opening.
    return RunUntil([&] { return openedAt && engine::Time::SinceStart() >= *openedAt + seconds; }, 10);
  }
  // Plays the waiting stage to its end with the bot, who taps start itself.
  void PlayOneStage() {
    AutoplayBot& bot = AddBot(1, AutoplaySkill{0.9f, 0.2f, 0.7f});
    ASSERT_TRUE(RunUntil([&bot] { return bot.Done(); }, 240));
    // With the bot gone, only the test's own finger presses buttons on the finished screen.
    runtime->Destroy(bot.gameObject());
  }
  DoubleGoldButton& Claim() const { return *runtime->FindObjectOfType<DoubleGoldButton>(); }
  // Changes a copy of the current settings, so whatever the callback leaves alone keeps its value.
  // The parameter is a plain function pointer, so a lambda passed here cannot capture anything.
  void SetSdk(void (*change)(LocalSdkSettings&)) {
    LocalSdkSettings settings = game.sdk->Settings();
    change(settings);
    game.sdk->ChangeSettings(settings);
  }

  // Empty until a finished screen has opened since the latest finish.
  std::optional<double> openedAt;
  double finishedAt = -1;
  std::vector<float> progress;

 private:
  engine::Subscriptions _subscriptions;
};

TEST_F(ScreensScenarioTest, TheMenuWaitsForStartAndTheFinishedScreenGuardsItsContinueForASecond) {
  // Stored before the launch, so the game starts with it. The restart test leaves it unset and
  // meets an ad 3 s after its finish.
  store.SetInt(AdsController::kAdsDisabledKey, 1);
  Launch(3);
  RunUntil([] { return false; }, 0.5);
  EXPECT_TRUE(IsOpen("MainMenuWindow"));
  EXPECT_FALSE(IsOpen("GameplayWindow"));
  // Stage indices count from 0 and labels from 1, so index 3 reads "Level 4".
  EXPECT_EQ(TextOf("CurrentStageLabel"), "Level 4");
  EXPECT_EQ(flow, std::vector<std::string>{"requested 3"}) << "a returning player's stage waits";

  ASSERT_TRUE(Tap(kStartButton));
  EXPECT_EQ(flow.back(), "started 3");
  EXPECT_TRUE(IsOpen("GameplayWindow"));
  EXPECT_FALSE(IsOpen("MainMenuWindow"));

  PlayOneStage();
  ASSERT_EQ(flow.back(), "finished 3 success");
  const auto* shield = runtime->FindObjectOfType<TouchBlock>();
  EXPECT_TRUE(shield->IsOn()) << "from the finish the shield takes the touches";
  EXPECT_FALSE(TappablePoint(*runtime, kContinueButton)) << "nothing to press before the screen is up";
  ASSERT_TRUE(WaitAfterOpened(0));
  // The expected gap is 3 + 0.333 = 3.333 s, and anything from about 3.283 to 3.383 s passes. A
  // finish at 20 s therefore has to open the screen at about 23.33 s.
  EXPECT_NEAR(*openedAt - finishedAt, 3 + 1.0 / 3, 0.05) << "fades in 3 s after the finish";
  EXPECT_FALSE(shield->IsOn());
  EXPECT_EQ(TextOf("StageResultLabel"), "COMPLETE");
  EXPECT_EQ(TextOf("StageFinishedWindowStageLabel"), "Level 4");
  EXPECT_EQ(TextOf("GoldRewardLabel"), "Reward: $" + std::to_string(GoldController::GetCurrentGoldAmount()))
      << "a new player's balance is what the stage paid";
  EXPECT_EQ(ButtonLabel(kContinueButton), "Next level");
  EXPECT_GT(runtime->FindObjectOfType<engine::ui::CanvasParticles>()->AliveCount(), 0) << "the win bursts";
  // Three values at least, so there is something between the first 0 and the last 1 for the loop
  // to compare.
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 1);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << "never goes back";

  ASSERT_TRUE(WaitAfterOpened(0.6));
  // Tap must succeed here although the press has no effect: the button is reachable, and it is the
  // guard that ignores it. The unchanged last flow line proves that.
  ASSERT_TRUE(Tap(kContinueButton));
  EXPECT_EQ(flow.back(), "finished 3 success") << "a tap 0.6 s after the screen opened is ignored";
  ASSERT_TRUE(WaitAfterOpened(1.1));
  ASSERT_TRUE(Tap(kContinueButton));
  EXPECT_EQ(flow.back(), "requested 4");
  RunUntil([] { return false; }, 0.5);
  EXPECT_TRUE(IsOpen("MainMenuWindow"));
  EXPECT_FALSE(IsOpen("StageFinishedWindow"));
}

TEST_F(ScreensScenarioTest, ARestartReadsTryAgainShowsTheFailAdAndBringsTheSameStage) {
  Launch(3);
  RunUntil([] { return false; }, 0.5);
  ASSERT_TRUE(Tap(kStartButton));
  RunUntil([] { return false; }, 1);
  ASSERT_TRUE(Tap("RestartButton"));
  EXPECT_EQ(flow.back(), "finished 3 failure");
  // The ad is due 3 s after the finish, and the limit leaves half a second to spare. The check on
  // finishedAt below pins the moment more tightly.
  ASSERT_TRUE(RunUntil([&] { return game.sdk->TopOverlay().has_value(); }, 3.5));
  EXPECT_EQ(game.sdk->TopOverlay()->placement, "Fail");
  EXPECT_NEAR(engine::Time::SinceStart() - finishedAt, 3, 0.05);
  // The tap is the condition itself, so it is tried again on each pass until the close button can
  // be pressed.
  ASSERT_TRUE(RunUntil([&] { return Tap(kAdCloseButton); }, 1)) << "the player closes it";
  EXPECT_FALSE(game.sdk->TopOverlay());

  ASSERT_TRUE(WaitAfterOpened(0));
  EXPECT_EQ(TextOf("StageResultLabel"), "Try Again");
  EXPECT_EQ(ButtonLabel(kContinueButton), "Try again");
  EXPECT_EQ(runtime->FindObjectOfType<engine::ui::CanvasParticles>()->AliveCount(), 0) << "no burst for a loss";
  EXPECT_FALSE(Claim().IsShown()) << "nothing to claim after a loss";
  ASSERT_TRUE(WaitAfterOpened(1.1));
  ASSERT_TRUE(Tap(kContinueButton));
  // The whole flow is compared, so an extra finish or start would fail too. After a loss the next
  // request repeats index 3, where a win asks for 4.
  EXPECT_EQ(flow, (std::vector<std::string>{"requested 3", "started 3", "finished 3 failure", "requested 3"}));
}

TEST_F(ScreensScenarioTest, TheClaimMultipliesTheStagesGoldAfterAWatchedVideoAndStaysUsableAfterAClosedOne) {
  struct Case {
    int stage;
    int times;
  };
  // Index 3 offers three times the gold and index 4 five times. A stage that paid 40 would end at
  // 120 in the first case and at 200 in the second.
  for (const Case& c : {Case{3, 3}, Case{4, 5}}) {
    SCOPED_TRACE("stage index " + std::to_string(c.stage));
    store.SetInt(AdsController::kAdsDisabledKey, 1);
    // The store outlives the runtime, and the first case saves its multiplied gold there. Starting
    // again from zero makes the balance after the stage equal to what that stage paid.
    store.SetInt(GoldController::kGoldKey, 0);
    Launch(c.stage);
    PlayOneStage();
    ASSERT_TRUE(WaitAfterOpened(0.1));
    const int stageGold = GoldController::GetCurrentGoldAmount();
    ASSERT_GT(stageGold, 0);
    EXPECT_EQ(ButtonLabel(kClaimButton), "Claim x" + std::to_string(c.times));

    // The closed video has to come first: a watched one hides the claim, and there would be
    // nothing left to press.
    SetSdk([](LocalSdkSettings& s) { s.rewarded_result = RewardedResult::Close; });
    ASSERT_TRUE(Tap(kClaimButton));
    EXPECT_EQ(game.sdk->TopOverlay()->kind, "rewarded");
    ASSERT_TRUE(RunUntil([&] { return !game.sdk->TopOverlay(); }, 3));
    EXPECT_EQ(GoldController::GetCurrentGoldAmount(), stageGold) << "a video closed early pays nothing";
    EXPECT_TRUE(TappablePoint(*runtime, kClaimButton)) << "and the button can be pressed again";

    SetSdk([](LocalSdkSettings& s) { s.rewarded_result = RewardedResult::Watch; });
    ASSERT_TRUE(Tap(kClaimButton));
    ASSERT_TRUE(RunUntil([&] { return !game.sdk->TopOverlay(); }, 8));
    // The multiplier covers the gold already paid. For 40 at x3 the balance becomes 120, so the
    // claim itself adds 80.
    EXPECT_EQ(GoldController::GetCurrentGoldAmount(), stageGold * c.times);
    EXPECT_EQ(TextOf("GoldRewardLabel"), "Reward: $" + std::to_string(stageGold * c.times));
    EXPECT_EQ(store.GetInt(GoldController::kGoldKey), stageGold * c.times) << "saved at once";
    EXPECT_FALSE(Claim().IsShown()) << "claimed once";
    runtime.reset();
    flow.clear();
  }
}

TEST_F(ScreensScenarioTest, OfflineTheClaimShowsNoVideoAndHidesInsteadOfStayingDead) {
  store.SetInt(AdsController::kAdsDisabledKey, 1);
  Launch(3);
  PlayOneStage();
  ASSERT_TRUE(WaitAfterOpened(0.1));
  ASSERT_TRUE(Claim().IsShown()) << "online with a video ready";
  const int stageGold = GoldController::GetCurrentGoldAmount();
  // The connection drops only after the claim was seen on screen, so its disappearance below comes
  // from the press made offline.
  SetSdk([](LocalSdkSettings& s) { s.online = false; });
  ASSERT_TRUE(RunUntil([&] { return IsOpen("NoInternetWindow"); }, 1)) << "the game says it went offline";
  // This notice has to be closed before the claim is pressed. The tap is repeated until its button
  // can be reached.
  ASSERT_TRUE(RunUntil([&] { return Tap("NoInternetCloseButton"); }, 1));
  ASSERT_TRUE(Tap(kClaimButton));
  EXPECT_FALSE(game.sdk->TopOverlay()) << "no video offline";
  EXPECT_FALSE(Claim().IsShown());
  EXPECT_FALSE(TappablePoint(*runtime, kClaimButton));
  EXPECT_EQ(GoldController::GetCurrentGoldAmount(), stageGold);
}

TEST_F(ScreensScenarioTest, OneBackKeyPressClosesAPopUpWithoutAskingToQuit) {
  // Start is never tapped, so the whole test runs over the main menu, and that is the window left
  // at the end.
  Launch(3);
  RunUntil([] { return false; }, 0.5);
  // One press and one frame, so each check that follows sees the effect of exactly one back key.
  const auto back = [this] {
    engine::Input::PressKey(engine::KeyCode::Escape);
    runtime->Step(kFrame);
  };
  ASSERT_TRUE(Tap("OptionsButton"));
  ASSERT_TRUE(IsOpen("OptionsWindow"));
  back();
  EXPECT_FALSE(IsOpen("OptionsWindow")) << "the back key closes the options";
  EXPECT_FALSE(IsOpen("QuitGameWindow")) << "and that same press does not ask to quit";
  back();
  EXPECT_TRUE(IsOpen("QuitGameWindow")) << "with no pop-up open it asks";
  back();
  EXPECT_TRUE(IsOpen("QuitGameWindow")) << "a further press leaves the question as it is";
  RunUntil([] { return false; }, 0.5);
  ASSERT_TRUE(Tap("QuitStayButton"));
  EXPECT_FALSE(IsOpen("QuitGameWindow"));
  EXPECT_TRUE(IsOpen("MainMenuWindow"));
}

TEST_F(ScreensScenarioTest, SkipOffersAVideoThatSkipsTheStageWhenWatched) {
  Launch(3);
  RunUntil([] { return false; }, 0.5);
  ASSERT_TRUE(Tap(kStartButton));
  RunUntil([] { return false; }, 0.5);
  ASSERT_TRUE(Tap("SkipLevelButton"));
  EXPECT_EQ(game.sdk->TopOverlay()->kind, "rewarded");
  // The SDK's settings are left as launched, and under them the video runs through and counts as
  // watched. A skip then finishes the stage as a success, with its own mark in the flow.
  ASSERT_TRUE(RunUntil([&] { return !game.sdk->TopOverlay(); }, 8));
  EXPECT_EQ(flow.back(), "finished 3 success skipped");
  ASSERT_TRUE(WaitAfterOpened(0));
  EXPECT_EQ(TextOf("StageResultLabel"), "COMPLETE");
}

TEST_F(ScreensScenarioTest, ABotThatWatchesVideosClaimsTheRewardBeforeItContinues) {
  store.SetInt(AdsController::kAdsDisabledKey, 1);
  Launch(3);
  int claims = 0;
  const engine::Subscription claimed = GoldController::GoldDoubled.Subscribe([&] { ++claims; });
  AutoplaySkill skill{0.9f, 0.2f, 0.7f};
  skill.watchesRewardedVideos = true;
  // The bot is asked for two stages, so it has to get past the first finished screen by itself.
  // The time limit is twice the 240 s allowed for one stage.
  AutoplayBot& bot = AddBot(2, skill);
  ASSERT_TRUE(RunUntil([&bot] { return bot.Done(); }, 480));
  EXPECT_EQ(claims, 1) << "the first stage's reward; the bot stops at the second finish";
  // Entries 0 to 2 are the request, start and finish of stage 3, so entry 3 is the first thing the
  // bot caused after the finished screen.
  EXPECT_EQ(flow.at(3), "requested 4") << "then it pressed Next level";
}

}  // namespace
}  // namespace game
