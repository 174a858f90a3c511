// When the ads controller shows interstitials, over a recording SDK: between cleaning stages only,
// a few game seconds after a stage ends with the placement of its result, never after a skip and
// never with the testers' switch on; and how the rewarded path answers a click when no video can
// be shown, or when the service is missing altogether.
#include "game/services/ads_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/config/stage_config.h"
#include "game/services/rv_utils.h"
#include "game/services/set_banner_height.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/ui/skip_level_button.h"
#include "tests/game/services/fake_sdk.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

using Issue = ToothIssueDefinition;

class AdsControllerTest : public ServicesFixture {
 protected:
  void SetUp() override {
    // The rewarded path refuses a click while offline, so the tests start online and switch it off
    // where they need to.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Puts the recording SDK behind the real services. The controller is added after them, and the
    // calls made during start-up are dropped, so each test sees only what it caused.
    BuildServicesObject(*runtime, {fake, features.get(), abData, /*useABTest=*/false});
    runtime->CreateObject("Ads").AddComponent<AdsController>();
    Step();
    fake->calls.clear();
  }
  void StartStage() { StagesController::StageStarted.Raise(0, stage); }
  // The cleaning stages of one stage, Plaque -> Caries -> Decay, and its end.
  void CleanPlaqueCariesDecay(bool skipDuringCaries = false) {
    // The first argument is the stage being entered and the second the one just left. None as the
    // second marks the start of cleaning, None as the first its end.
    TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 3);
    TeethController::CleaningStageChanged.Raise(Issue::Caries, Issue::Plaque, 3);
    // Comes after the change to Caries and before the change to Decay, so one mid-level slot lies
    // on each side of the skip.
    if (skipDuringCaries) SkipLevelButton::SkipLevelRequested.Raise();
    TeethController::CleaningStageChanged.Raise(Issue::Decay, Issue::Caries, 3);
    TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Decay, 0);
  }
  // Keeps order and placement but drops other recorded calls, so a banner or a logged event does
  // not disturb the comparison.
  std::vector<std::string> Interstitials() const {
    std::vector<std::string> shown;
    std::copy_if(fake->calls.begin(), fake->calls.end(), std::back_inserter(shown),
                 [](const std::string& call) { return call.starts_with("ShowInterstitial"); });
    return shown;
  }

  // Shared with the services, so the test can change the answers and read the calls while they are
  // in use.
  std::shared_ptr<FakeSdk> fake = std::make_shared<FakeSdk>();
  StageConfig stage;
};

TEST_F(AdsControllerTest, MidLevelInterstitialsComeOnlyBetweenTwoCleaningStages) {
  StartStage();
  CleanPlaqueCariesDecay();
  EXPECT_EQ(Interstitials(), (std::vector<std::string>{"ShowInterstitial NoLocation", "ShowInterstitial NoLocation"}))
      << "at Plaque->Caries and Caries->Decay, none at the first stage or after the last";

  fake->calls.clear();
  // Set while the controller is already running, so the switch has to be read when an ad is due
  // and not just at creation.
  store.SetInt(AdsController::kAdsDisabledKey, 1);
  StartStage();
  CleanPlaqueCariesDecay();
  StagesController::StageFinished.Raise(0, true, false);
  // 40 steps of 0.1 s make 4 s, well past the delay after a stage, so an ad that was merely late
  // would show up here.
  Step(40);
  EXPECT_TRUE(Interstitials().empty()) << "the switch silences every interstitial";
}

TEST_F(AdsControllerTest, TheEndOfAStageBringsItsPlacementAfterTheDelayInGameTime) {
  struct Case {
    bool success;
    const char* shown;
  };
  for (const Case& c : {Case{true, "ShowInterstitial Post-Level"}, Case{false, "ShowInterstitial Fail"}}) {
    SCOPED_TRACE(c.shown);
    // Both cases run on the same controller, so the calls of the first have to go before the
    // second is judged.
    fake->calls.clear();
    StartStage();
    StagesController::StageFinished.Raise(0, c.success, false);
    Step(29);  // 2.9 s
    EXPECT_TRUE(Interstitials().empty());
    // Ten frames pass with game time stopped. A wait in real time would end during them, as only
    // about 0.1 s is left.
    engine::Time::SetTimeScale(0);
    Step(10);
    EXPECT_TRUE(Interstitials().empty()) << "the wait is in game time";
    // Game time was at 2.9 s, and two more steps bring it to 3.1 s, so the delay must end between
    // the two. The scale is process-wide and has to return to 1 before the next case.
    engine::Time::SetTimeScale(1);
    Step(2);
    EXPECT_EQ(Interstitials(), (std::vector<std::string>{c.shown}));
  }
}

TEST_F(AdsControllerTest, ASkipSilencesTheRestOfItsStageUntilTheNextStarts) {
  StartStage();
  CleanPlaqueCariesDecay(/*skipDuringCaries=*/true);
  // The last argument marks the stage as skipped. Even though it also counts as a success, no
  // Post-Level ad may follow.
  StagesController::StageFinished.Raise(0, true, true);
  Step(40);
  EXPECT_EQ(Interstitials(), (std::vector<std::string>{"ShowInterstitial NoLocation"}))
      << "only the one before the skip; none after it and none at the skipped end";

  fake->calls.clear();
  // Starting a stage is what lifts the silence. Without it the change below would still fall under
  // the earlier skip.
  StartStage();
  TeethController::CleaningStageChanged.Raise(Issue::Caries, Issue::Plaque, 3);
  EXPECT_EQ(Interstitials(), (std::vector<std::string>{"ShowInterstitial NoLocation"})) << "the next stage allows them";
}

TEST_F(AdsControllerTest, WithoutTheInterstitialsServiceNothingIsShown) {
  // Removed after the controller was built, so the controller has to cope with a service that
  // disappears while it runs.
  QoWrapper::Interstitials(nullptr);
  StartStage();
  CleanPlaqueCariesDecay();
  StagesController::StageFinished.Raise(0, false, false);
  Step(40);
  EXPECT_TRUE(Interstitials().empty());
  // Compares whole entries, so the text must match the logged message to the letter, spacing
  // included.
  EXPECT_NE(std::find(errors.begin(), errors.end(), "QoWrapper::SetupServices:: Interstitials Serviceis not active"),
            errors.end());
}

// ---- The rewarded path at a click

TEST_F(AdsControllerTest, TryShowGrantsOnlyAWatchedVideo) {
  int rewards = 0;
  for (const bool watched : {true, false}) {
    // Fatal on failure, because the lines below read the last recorded call and invoke the stored
    // callback, and both exist only if a video was started.
    ASSERT_TRUE(RVUtils::TryShow([&] { ++rewards; }));
    EXPECT_EQ(fake->calls.back(), "ShowRewardedVideo location");
    // Ends the video by hand: true stands for watched to the end, false for closed early. The
    // reward has to wait for this result and not for the start of the video.
    fake->pendingResult(watched);
  }
  EXPECT_EQ(rewards, 1) << "a video closed early grants nothing";
}

TEST_F(AdsControllerTest, TryShowRefusesAtTheClickWhenNoVideoCanBeShown) {
  struct Case {
    const char* why;
    bool online;
    bool ready;
  };
  // Each case takes away just one of the two conditions, so either one alone must be enough to
  // refuse.
  for (const Case& c : {Case{"offline", false, true}, Case{"no video ready", true, false}}) {
    SCOPED_TRACE(c.why);
    SetOnline(c.online);
    fake->rewardedReady = c.ready;
    fake->calls.clear();
    int rewards = 0;
    EXPECT_FALSE(RVUtils::TryShow([&] { ++rewards; })) << "the caller refreshes its button";
    EXPECT_TRUE(fake->calls.empty()) << "nothing is asked of the SDK";
    // A few more frames would catch a reward that is granted late instead of at the click.
    Step(3);
    EXPECT_EQ(rewards, 0);
  }
  // Offline with a video ready: the readiness a button was shown with says yes, the click says no.
  SetOnline(false);
  fake->rewardedReady = true;
  EXPECT_TRUE(RVUtils::CanShow());
  EXPECT_FALSE(RVUtils::TryShow(nullptr));
}

TEST_F(AdsControllerTest, WithoutTheRewardedServiceAClickDoesNothing) {
  // The SDK still reports a video as ready, so the refusal comes from the missing service alone.
  QoWrapper::RewardedAds(nullptr);
  fake->calls.clear();
  int rewards = 0;
  EXPECT_FALSE(RVUtils::TryShow([&] { ++rewards; }));
  EXPECT_FALSE(RVUtils::CanShow());
  Step(3);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(fake->calls.empty());
  EXPECT_NE(std::find(errors.begin(), errors.end(), "QoWrapper::SetupServices:: Rewarded Ads Serviceis not active"),
            errors.end());
}

// ---- The banner's room

TEST(SetBannerHeightTest, ReservesAFiftyPointStripAtTheScreensDensity) {
  // The density is shared by the whole process, so it is put back at the end of the test.
  const float savedDpi = engine::Screen::Dpi();
  engine::Screen::SetDpi(480);
  // A point is one pixel at 160 dpi, so 50 points at 480 dpi take 50 * 480 / 160 = 150 pixels. At
  // 420 dpi the same sum gives 131.25.
  EXPECT_FLOAT_EQ(SetBannerHeight::GetBannerHeight(), 150);
  engine::Screen::SetDpi(420);
  EXPECT_FLOAT_EQ(SetBannerHeight::GetBannerHeight(), 131) << "131.25 rounds to the nearest pixel";

  engine::Runtime runtime;
  engine::GameObject& strip =
      engine::ui::CreateElement(runtime, "BannerSpace", engine::ui::CreateCanvas(runtime, "Canvas"));
  auto& rect = *strip.GetComponent<engine::ui::RectTransform>();
  // Starts at a height other than the expected 131, so the check proves that the component set it.
  rect.SetSizeDelta({300, 10});
  strip.AddComponent<SetBannerHeight>();
  runtime.Step(0.1f);
  EXPECT_EQ(rect.SizeDelta().x, 300) << "the width stays";
  EXPECT_EQ(rect.SizeDelta().y, 131);
  engine::Screen::SetDpi(savedDpi);
}

}  // namespace
}  // namespace game::testing
