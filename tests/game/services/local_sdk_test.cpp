// The local SDK stand-in as a tester meets it: its settings and their refusals, the overlays and
// how they freeze the game, the rating prompt's once-only rule and the state it keeps in its own
// file.
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_find.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

// Drives LocalSdk through its calls and checks what comes back: callback results, names of open
// overlays, the state file, and the engine's static time scale, audio, input and reachability. The
// settings and analytics-line cases call static functions and need no runtime. The others go
// through Launch, which builds the services object and steps frames until it is ready. A further
// session in the same test is Relaunch followed by Launch, because Relaunch drops the runtime and
// the SDK but keeps the data folder. Time passes through Step at 0.1 seconds a frame, so durations
// are turned into frame counts.
TEST(LocalSdkSettingsTest, ReadsEveryKeyAndRefusesUnknownKeysAndWrongTypesByName) {
  const LocalSdkSettings read = ReadLocalSdkSettings(nlohmann::json::parse(
      R"({"core_delay_s": 0.3, "analytics_ready": "never", "analytics_ready_delay_s": 0.2,
          "decision": {"faster_tools": true}, "decision_delay_s": 0.5, "online": false,
          "interstitial_ready": false, "rewarded_ready": false, "rewarded_result": "close"})"));
  EXPECT_FLOAT_EQ(read.core_delay_s, 0.3f);
  EXPECT_EQ(read.analytics_ready, AnalyticsReadiness::Never);
  EXPECT_FLOAT_EQ(read.analytics_ready_delay_s, 0.2f);
  ASSERT_TRUE(read.decision.has_value());
  EXPECT_EQ(read.decision->at("faster_tools"), true);
  EXPECT_FLOAT_EQ(read.decision_delay_s, 0.5f);
  EXPECT_FALSE(read.online);
  EXPECT_FALSE(read.interstitial_ready);
  EXPECT_FALSE(read.rewarded_ready);
  EXPECT_EQ(read.rewarded_result, RewardedResult::Close);
  // The key takes true, false or "never", and one document can hold a single one of them, so false
  // gets its own parse. Unreachable and Never must stay apart: the first ends the start-up wait at
  // once, the second leaves it to the watchdog.
  EXPECT_EQ(ReadLocalSdkSettings(nlohmann::json::parse(R"({"analytics_ready": false})")).analytics_ready,
            AnalyticsReadiness::Unreachable);

  struct Case {
    const char* json;
    const char* message;
  };
  // A refusal names the key, says what was expected and prints the value as JSON, so the string
  // "1" keeps its quotes while -1 stands bare. The last row has no key to name because the
  // document itself is an array.
  const Case refused[] = {
      {R"({"core_delay": 1})", "core_delay: unknown key"},
      {R"({"core_delay_s": "1"})", "core_delay_s: expected a number of seconds >= 0, got \"1\""},
      {R"({"decision_delay_s": -1})", "decision_delay_s: expected a number of seconds >= 0, got -1"},
      {R"({"analytics_ready": "soon"})", "analytics_ready: expected true, false or \"never\", got \"soon\""},
      {R"({"decision": [1]})", "decision: expected an object of parameters or null, got [1]"},
      {R"({"online": 1})", "online: expected true or false, got 1"},
      {R"({"rewarded_result": "skip"})", "rewarded_result: expected \"watch\" or \"close\", got \"skip\""},
      {R"([1])", "the SDK settings must be a JSON object, got [1]"},
  };
  for (const Case& c : refused) {
    try {
      ReadLocalSdkSettings(nlohmann::json::parse(c.json));
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test through the framework.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const LocalSdkSettingsError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

class LocalSdkTest : public ServicesFixture {
 protected:
  void Launch(const char* settings = "{}") {
    Build(settings);
    // SecondsUntilReady gives -1 on a time-out and at least 0.1 otherwise. A second Launch needs a
    // Relaunch first, since a ready count left over from the last session would end this wait
    // after one frame.
    ASSERT_GT(SecondsUntilReady(), 0);
  }
  // False covers both a missing button and a refused click, so expecting true also checks that the
  // overlay is there.
  bool Click(const char* button) {
    engine::ui::Button* found = engine::ui::FindButton(*runtime, button);
    return found != nullptr && found->Click();
  }
  std::vector<std::string> Open() const { return sdk->OpenOverlays(); }
  nlohmann::json StateFile() const {
    std::ifstream in(dataFolder / LocalSdk::kStateFile);
    // With exceptions switched off, a missing or malformed file gives a discarded value instead of
    // a parse error.
    return nlohmann::json::parse(in, nullptr, false);
  }
};

// Three sessions share one data folder: "Later" closes the prompt for the first session only, "No
// thanks" stores an answer in the second, and the third reads it back and shows nothing.
TEST_F(LocalSdkTest, TheRatingPromptShowsOnceASessionAndNeverAgainAfterAnAnswer) {
  Launch();
  sdk->ShowRatingPopup();
  // A request made while the prompt is already up must not stack another overlay, so the list
  // below holds one name.
  sdk->ShowRatingPopup();
  EXPECT_EQ(Open(), std::vector<std::string>{"rating"});
  ASSERT_TRUE(Click("SdkLaterButton"));
  EXPECT_TRUE(Open().empty());
  sdk->ShowRatingPopup();
  EXPECT_TRUE(Open().empty()) << "once a session";

  Relaunch();  // "Later" asked again next session
  Launch();
  sdk->ShowRatingPopup();
  ASSERT_EQ(Open(), std::vector<std::string>{"rating"});
  ASSERT_TRUE(Click("SdkNoThanksButton"));
  EXPECT_TRUE(sdk->Rated());
  // No frame is stepped after the click, so the answer must be in the file by the time Click
  // returns.
  EXPECT_EQ(StateFile()["rated"], true);

  Relaunch();
  Launch();
  sdk->ShowRatingPopup();
  EXPECT_TRUE(Open().empty()) << "never again after an answer";
  // The answer must not leak into the game's own store, where the mere presence of this key stops
  // the game from asking.
  EXPECT_FALSE(store.HasKey("neverRateUs"));
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "settings.json"));
}

TEST_F(LocalSdkTest, AnOverlayFreezesTheGameAndRestoresItWhenItCloses) {
  Launch();
  // A scale of 0.5 tells putting back the earlier value from a plain reset to 1.
  engine::Time::SetTimeScale(0.5f);
  engine::Input::PressFinger({100, 100});
  Step();
  ASSERT_TRUE(engine::Input::FingerHeld());

  int results = 0;
  bool watched = false;
  sdk->ShowRewardedVideo("location", [&](bool result) {
    ++results;
    watched = result;
  });
  // No frame has been stepped since the show call, so the freeze must take effect inside it.
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_TRUE(engine::AudioDevice::Paused());
  Step();
  EXPECT_TRUE(engine::Input::FingerLifted()) << "the held finger reads as lifted once";
  EXPECT_TRUE(engine::Input::RawFingerHeld()) << "the SDK's own screen still sees it";
  Step();
  EXPECT_FALSE(engine::Input::FingerLifted());
  EXPECT_FALSE(engine::Input::FingerHeld());

  // The division gives the frames for the whole video, and the extra one covers what the cast to
  // int cuts off.
  Step(static_cast<int>(LocalSdkHost::kRewardedSeconds / kFrame) + 1);
  EXPECT_EQ(results, 1);
  EXPECT_TRUE(watched);
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
  EXPECT_FALSE(engine::AudioDevice::Paused());
  Step();
  EXPECT_FALSE(engine::Input::FingerHeld()) << "the finger held through the overlay stays hidden until it lifts";
  engine::Input::ReleaseFinger();
  Step();
  engine::Input::PressFinger({100, 100});
  Step();
  EXPECT_TRUE(engine::Input::FingerBegan());
  // The time scale is static and the fixture's destructor does not set it, so 0.5 would carry over
  // into later tests.
  engine::Time::SetTimeScale(1);
}

// The key is a toggle. The SDK's setting and the engine's reachability are separate values and
// must change together on both presses.
TEST_F(LocalSdkTest, TheNetworkKeyDropsAndRestoresTheConnection) {
  Launch();
  using engine::NetworkReachability;
  engine::Input::PressKey(LocalSdkHost::kNetworkKey);
  Step();
  EXPECT_FALSE(sdk->Settings().online);
  EXPECT_EQ(engine::Application::InternetReachability(), NetworkReachability::NotReachable);
  engine::Input::PressKey(LocalSdkHost::kNetworkKey);
  Step();
  EXPECT_TRUE(sdk->Settings().online);
  EXPECT_NE(engine::Application::InternetReachability(), NetworkReachability::NotReachable);
}

TEST_F(LocalSdkTest, ARewardedVideoReportsTrueOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* settings;
    const char* action;  // what the player does after one second: a button, "back" or nothing
    float seconds;       // when the result comes
    bool watched;
  };
  // The first and last rows leave the video alone, so rewarded_result decides how it ends. The
  // middle rows keep "watch" but close by hand, and that must override the setting.
  const Case cases[] = {
      {R"({"rewarded_result": "watch"})", "", LocalSdkHost::kRewardedSeconds, true},
      {R"({"rewarded_result": "watch"})", "SdkCloseButton", 1, false},
      {R"({"rewarded_result": "watch"})", "back", 1, false},
      {R"({"rewarded_result": "close"})", "", LocalSdkHost::kEarlyCloseSeconds, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + " " + c.action);
    Relaunch();
    Launch(c.settings);
    std::vector<bool> results;
    sdk->ShowRewardedVideo("location", [&](bool watched) { results.push_back(watched); });
    // Real time is measured because scaled time stands still under an overlay.
    const double shownAt = engine::Time::RealTime();
    // 1 / 0.1 is 10 frames, less one is 9, so the player acts at 0.9 seconds. A result at 0.9 or
    // one frame later at 1.0 lies within the 0.15-second tolerance around 1.
    Step(static_cast<int>(1 / kFrame) - 1);
    if (std::string(c.action) == "back") {
      EXPECT_TRUE(sdk->HandleBackPress());
    } else if (*c.action != '\0') {
      EXPECT_TRUE(Click(c.action));
    }
    while (results.empty() && engine::Time::RealTime() - shownAt < 10) Step();
    // The loop above gives up after 10 seconds, so a result that never comes fails here instead of
    // hanging the test.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.watched);
    EXPECT_NEAR(engine::Time::RealTime() - shownAt, c.seconds, 1.5 * kFrame);
    // Sixty frames are 6 more seconds, in which a video closed by hand could wrongly report a
    // second time.
    Step(60);
    EXPECT_EQ(results.size(), 1u) << "reported once";
    EXPECT_EQ(engine::Time::TimeScale(), 1);
  }
  EXPECT_FALSE(sdk->HandleBackPress()) << "nothing left to close";
}

// The counter runs on through both sessions: 1 after the timed close, 2 after the show that was
// not ready. No frame is stepped before the second check, so that callback must run inside
// ShowInterstitial.
TEST_F(LocalSdkTest, InterstitialsContinueOnceAndNotReadyOnesContinueAtOnce) {
  Launch();
  int continued = 0;
  ASSERT_TRUE(sdk->IsInterstitialReady());
  sdk->ShowInterstitial("Post-Level", [&] { ++continued; });
  EXPECT_EQ(Open(), std::vector<std::string>{"interstitial"});
  EXPECT_NE(engine::ui::FindText(*runtime, "SdkCountdown"), nullptr);
  Step(static_cast<int>(LocalSdkHost::kInterstitialSeconds / kFrame) + 1);
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(Open().empty());

  Relaunch();
  Launch(R"({"interstitial_ready": false})");
  EXPECT_FALSE(sdk->IsInterstitialReady());
  sdk->ShowInterstitial("Fail", [&] { ++continued; });
  EXPECT_EQ(continued, 2);
  EXPECT_TRUE(Open().empty());
}

TEST_F(LocalSdkTest, AnOverlayTakesTheTouchesMeantForTheGameBelow) {
  Launch();
  runtime->CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
  engine::GameObject& canvas = engine::ui::CreateCanvas(*runtime, "GameCanvas");
  engine::GameObject& element = engine::ui::CreateElement(*runtime, "GameButton", canvas);
  element.GetComponent<engine::ui::RectTransform>()->Stretch();
  element.AddComponent<engine::ui::Image>();
  int clicks = 0;
  const engine::Subscription counted = element.AddComponent<engine::ui::Button>().onClick.Subscribe([&] { ++clicks; });
  const engine::Vector2 middle = engine::ui::Canvas::ScreenSize() * 0.5f + engine::Vector2{0, 400};
  // Press and release fall in separate frames so that both are seen, and the last two frames let
  // the click arrive.
  const auto tap = [&] {
    engine::Input::PressFinger(middle);
    Step();
    engine::Input::ReleaseFinger();
    Step(2);
  };
  bool closed = false;
  sdk->ShowPromotion("Main", [&] { closed = true; });
  tap();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(Click("SdkCloseButton"));
  EXPECT_TRUE(closed);
  Step();
  // The same tap now counts, which proves that the earlier zero came from the overlay and not from
  // a tap that missed the button.
  tap();
  EXPECT_EQ(clicks, 1);
}

TEST_F(LocalSdkTest, ConsentAndBannerAreTheSdksOwn) {
  Launch();
  // The scratch folder holds no stored consent yet, so 2 is the starting value; the 0 found after
  // the relaunch can then only come from the file.
  EXPECT_EQ(sdk->ConsentValue(), 2);
  sdk->ShowPrivacySettings();
  ASSERT_TRUE(Click("SdkConsentDeclineButton"));
  EXPECT_EQ(sdk->ConsentValue(), 0);
  EXPECT_EQ(StateFile()["consent"], 0);

  EXPECT_TRUE(sdk->ShowBanner());
  Step();
  EXPECT_NE(runtime->Find("SdkBanner"), nullptr);
  EXPECT_TRUE(sdk->HideBanner());
  Step();
  EXPECT_EQ(runtime->Find("SdkBanner"), nullptr);

  Relaunch();
  // This one setting makes promotions and rewarded videos unready and also drives the engine's
  // reachability, which the fixture's destructor sets back.
  Launch(R"({"online": false})");
  EXPECT_EQ(sdk->ConsentValue(), 0) << "read back from its own file";
  EXPECT_FALSE(sdk->IsPromotionReady());
  EXPECT_FALSE(sdk->IsRewardedVideoReady());
  EXPECT_EQ(engine::Application::InternetReachability(), engine::NetworkReachability::NotReachable);
}

// A repeated key keeps the place of its first entry but takes the value of its last: a=1, b=true,
// a=2.5 gives a as 2.5, ahead of b. The second row would fail if keys were sorted, and shows an
// empty KeyValue written as null.
TEST(LocalSdkAnalyticsLineTest, KeepsTheParametersInTheirOrderAndARepeatedKeyInItsFirstPlace) {
  const struct {
    EventParameters parameters;
    const char* line;
  } cases[] = {
      {{}, R"({"event":"e","parameters":{}})"},
      {{{"z", std::int64_t{1}}, {"a", std::string("x\"y")}, {"m", KeyValue{}}},
       R"({"event":"e","parameters":{"z":1,"a":"x\"y","m":null}})"},
      {{{"a", std::int64_t{1}}, {"b", true}, {"a", 2.5}}, R"({"event":"e","parameters":{"a":2.5,"b":true}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalSdk::AnalyticsLine("e", c.parameters), c.line);
}

}  // namespace
}  // namespace game::testing
