// Interstitials in the whole game with the SDK stand-in: "Post-Level" a few seconds after a win and
// "Fail" after a restart, none after a skip and none with the testers' switch on; the autoplay
// bot closes every one through its close button and goes on playing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/services/ads_controller.h"
#include "game/services/sdk/local_sdk.h"
#include "game/ui/restart_button.h"
#include "game/ui/skip_level_button.h"
#include "scenario/whole_game_fixture.h"

namespace game {
namespace {

class AdsScenarioTest : public testing_support::WholeGameTest {
 protected:
  struct SeenAd {
    std::string placement;
    double sinceFinish = 0;  // game seconds after the last stage end, -1 before any
    double realSecondsOpen = 0;
  };

  AdsScenarioTest() {
    _finished = StagesController::StageFinished.Subscribe(
        [this](int, bool, bool) { _finishedAt = engine::Time::SinceStart(); });
  }

  // Steps at most `seconds` of game time, noting each interstitial; stops once `bot` is done and
  // an end-of-stage interstitial would have come.
  void Watch(double seconds, const AutoplayBot& bot) {
    RunUntil(
        [&] {
          const std::optional<LocalSdk::OverlayState> top = game.sdk->TopOverlay();
          const bool open = top && top->kind == "interstitial";
          const double now = engine::Time::SinceStart();
          if (open && !_open) {
            seen.push_back({top->placement, _finishedAt < 0 ? -1 : now - _finishedAt});
            _openedAt = engine::Time::RealTime();
          }
          if (!open && _open) seen.back().realSecondsOpen = engine::Time::RealTime() - _openedAt;
          _open = open;
          return !open && bot.Done() && now - _finishedAt > 4;
        },
        seconds);
  }
  bool EndPlaced(const char* placement) const {
    for (const SeenAd& ad : seen)
      if (ad.placement == placement) return true;
    return false;
  }

  std::vector<SeenAd> seen;

 private:
  double _finishedAt = -1;
  bool _open = false;
  double _openedAt = 0;
  engine::Subscription _finished;
};

TEST_F(AdsScenarioTest, AWonStageIsFollowedByPostLevelAndTheBotClosesItAndPlaysOn) {
  Launch(3);
  AutoplayBot& bot = AddBot(2);
  Watch(240, bot);
  ASSERT_TRUE(bot.Done()) << "the ads stopped the bot";
  EXPECT_EQ(bot.Results()[0].outcome, StageOutcome::Success);
  EXPECT_EQ(bot.Results()[1].outcome, StageOutcome::Success);
  ASSERT_TRUE(EndPlaced("Post-Level"));
  for (const SeenAd& ad : seen) {
    if (ad.placement != "Post-Level") continue;
    EXPECT_NEAR(ad.sinceFinish, 3, 0.05) << "three seconds of game time after the win";
  }
  EXPECT_FALSE(EndPlaced("Fail"));
  for (const SeenAd& ad : seen)
    EXPECT_LT(ad.realSecondsOpen, 1) << "the bot closed it before its countdown (3 s) ran out";
}

TEST_F(AdsScenarioTest, AnInterstitialInTheMiddleOfAStageIsClosedWithOneTapAndPlayGoesOn) {
  int restarts = 0;
  const engine::Subscription restart = RestartButton::RestartRequested.Subscribe([&restarts] { ++restarts; });
  Launch(3);
  AutoplayBot& bot = AddBot(1);
  ASSERT_TRUE(RunUntil([&] { return flow.size() >= 2; }, 10)) << "the bot started the stage";
  RunUntil([] { return false; }, 1);
  // The cross sits over the gameplay screen's restart button, which a second press after the ad
  // has gone would click (seen in a headless run of a five-kind stage; this fixture's timing does
  // not bring the second press about, so it pins the closing and the play going on).
  game.sdk->ShowInterstitial("Script", nullptr);
  Watch(240, bot);
  ASSERT_TRUE(bot.Done());
  EXPECT_EQ(restarts, 0) << "a tap meant for the ad's cross restarted the stage";
  EXPECT_EQ(bot.Results()[0].outcome, StageOutcome::Success);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().placement, "Script");
  EXPECT_LT(seen.front().realSecondsOpen, 1) << "closed through its cross";
}

TEST_F(AdsScenarioTest, ARestartIsFollowedByFail) {
  Launch(3);
  AutoplayBot& bot = AddBot(1);
  ASSERT_TRUE(RunUntil([&] { return flow.size() >= 2; }, 10)) << "the bot started the stage";
  RestartButton::RestartRequested.Raise();
  Watch(5, bot);
  ASSERT_EQ(bot.Results().size(), 1u);
  EXPECT_EQ(bot.Results()[0].outcome, StageOutcome::Failed);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().placement, "Fail");
  EXPECT_NEAR(seen.back().sinceFinish, 3, 0.05);
}

TEST_F(AdsScenarioTest, NoEndOfStageInterstitialAfterASkipOrWithTheSwitchOn) {
  struct Case {
    const char* why;
    bool disabled;
    bool skip;
  };
  for (const Case& c : {Case{"a skipped stage", false, true}, Case{"Ads_Disabled = 1", true, false}}) {
    SCOPED_TRACE(c.why);
    seen.clear();
    if (c.disabled) store.SetInt(AdsController::kAdsDisabledKey, 1);
    Launch(3);
    AutoplayBot& bot = AddBot(1);
    if (c.skip) {
      ASSERT_TRUE(RunUntil([&] { return flow.size() >= 2; }, 10));
      SkipLevelButton::SkipLevelRequested.Raise();
    }
    Watch(240, bot);
    ASSERT_TRUE(bot.Done());
    EXPECT_EQ(bot.Results()[0].outcome, c.skip ? StageOutcome::Skipped : StageOutcome::Success);
    EXPECT_TRUE(seen.empty()) << seen.size() << " interstitials, the first " << seen[0].placement;
    runtime.reset();
    flow.clear();
  }
}

}  // namespace
}  // namespace game
