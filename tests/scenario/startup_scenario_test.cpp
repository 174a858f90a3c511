// The start-up as testers and scripts meet it: a headless run stays in the start-up scene until the
// SDK core is up and the A/B decision applied, then loads the main scene (never before, however
// slow the decision); an SDK that never says it is ready is cut short by the watchdog with the
// default flags; a decision file switches a feature the running game uses; and the analytics file
// of a fresh run reports the missions with their parameters, a retried stage as "retry".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation/game_automation.h"
#include "app/sdk_flags.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/store/settings_store.h"
#include "engine/ui/rect_transform.h"
#include "game/services/events_controller.h"
#include "game/services/sdk/local_sdk.h"
#include "game/tools/tools_controller.h"
#include "game/ui/continue_button.h"
#include "game/ui/restart_button.h"
#include "game/ui/start_game_button.h"
#include "tests/scenario/whole_game_fixture.h"
#include "tests/support/expect_in_order.h"
#include "tests/support/stream_lines.h"

namespace app {
namespace {

using nlohmann::json;

// mkdtemp creates the folder and overwrites the six X's in place, so the name must be a writable
// string and pattern holds the real path afterwards. Each fixture gets a folder of its own, which
// its destructor deletes.
std::filesystem::path ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "smile_startup_XXXXXX").string();
  EXPECT_NE(mkdtemp(pattern.data()), nullptr);
  return pattern;
}

// json::parse throws on a line that is not JSON, an empty one included, so the text handed in has
// to be pure JSON lines.
std::vector<json> JsonLines(const std::string& text) {
  std::vector<json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

// Runs the automation in-process and keeps its exit code, output, log and error lines for the test
// to check. The settings it changes are process-wide, so the destructor has to put them back
// before another test runs.
class StartupScenarioTest : public ::testing::Test {
 protected:
  // The A/B service's own lines are development lines.
  StartupScenarioTest() {
    engine::Log::SetEcho(false);
    // The members are initialised before this body runs, so _developmentBuild has already saved
    // the earlier value when it is overwritten here.
    engine::Application::SetDevelopmentBuild(true);
  }
  ~StartupScenarioTest() override {
    engine::Application::SetDevelopmentBuild(_developmentBuild);
    // The sink writes into errors through `this`. It is removed in the destructor body, while the
    // members still exist; a later error line would otherwise reach a destroyed vector.
    engine::Log::RemoveSink(_sink);
    engine::Input::Reset();
    game::EventsController::ResetForTests();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Log::SetEcho(true);
    std::filesystem::remove_all(dataFolder);
  }

  // A first launch headless with these SDK settings (as --sdk gives them), playing `script`.
  std::vector<json> Play(const std::string& script, const char* sdkSettings = "{}") {
    AutomationOptions options;
    // A script name that is not empty also makes the other overload parse the output as JSON
    // lines.
    options.script = "-";
    options.seed = 7;
    options.sdk = game::ReadLocalSdkSettings(json::parse(sdkSettings));
    options.dataFolder = dataFolder;
    return Play(script, options);
  }
  // Leaves the exit code in `code` and the raw text in `output`, both overwritten by the next
  // call, so a test that plays twice checks the code after each run. The store and dataFolder are
  // shared between the runs of one test and carry over.
  std::vector<json> Play(const std::string& script, const AutomationOptions& options) {
    std::istringstream in(script);
    std::ostringstream out;
    code = RunAutomation(options, engine::Backend::Headless, testing_support::LinesInto(out),
                         testing_support::LinesFrom(in));
    output = out.str();
    // An autoplay run writes one text line per stage.
    return options.script.empty() ? std::vector<json>{} : JsonLines(output);
  }

  static json Answer(const std::vector<json>& lines, int line) {
    for (const json& entry : lines)
      if (entry.contains("query") && entry["line"] == line) return entry["answer"];
    // A null equals neither a scene name nor true or false, so a query that was never answered
    // fails the expectation instead of passing unnoticed.
    return nullptr;
  }
  // The game time of the first raise of `channel`, or -1.
  static double FirstRaise(const std::vector<json>& lines, const std::string& channel) {
    for (const json& entry : lines)
      if (entry.value("raise", "") == channel) return entry["t"].get<double>();
    // Fails any check for a minimum time, but would pass a check for a maximum alone, so pair an
    // upper bound with a lower one.
    return -1;
  }

  std::filesystem::path dataFolder = ScratchFolder();
  // Declared before the binding that refers to it, so it is built first and destroyed after it.
  engine::SettingsStore store;  // memory only: a first launch
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  engine::LogCapture log;
  std::vector<std::string> errors;
  int code = -1;
  std::string output;

 private:
  bool _developmentBuild = engine::Application::IsDevelopmentBuild();
  // Must stay below errors: members are built in the order of declaration, and the callback needs
  // the vector to exist as soon as it is registered.
  int _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
};

using testing_support::ExpectInOrder;

TEST_F(StartupScenarioTest, TheScriptSeesTheStartupSceneUntilCoreAndDecisionAreReadyThenMain) {
  // The core takes 0.5 s and the decision 1 s more, so the main scene is due at 1.5 s. The query
  // after 1.2 s falls between the two: the core is up, but the decision is still missing.
  const auto lines = Play(R"({"cmd":"trace","channels":["QoWrapper.QoWrapperReady"]}
{"cmd":"query","what":"scene"}
{"cmd":"wait_seconds","s":1.2}
{"cmd":"query","what":"scene"}
{"cmd":"wait_channel","channel":"QoWrapper.QoWrapperReady","timeout_s":5}
{"cmd":"query","what":"scene"}
{"cmd":"query","what":"features"}
)",
                          R"({"core_delay_s": 0.5, "decision_delay_s": 1, "decision": {"faster_tools": true}})");
  ASSERT_EQ(code, 0) << output;
  EXPECT_EQ(Answer(lines, 2), "Startup");
  EXPECT_EQ(Answer(lines, 4), "Startup") << "the decision is still on its way";
  EXPECT_EQ(Answer(lines, 6), "Main");
  // 1.5 is the sum of both delays, which shows that they run one after the other; the thousandth
  // absorbs rounding in the summed frame times.
  EXPECT_GE(FirstRaise(lines, "QoWrapper.QoWrapperReady"), 1.5 - 1e-3) << output;
  EXPECT_EQ(Answer(lines, 7)["faster_tools"], true);
  ExpectInOrder(log.Text(), {
                                "Loader Awake Setup finished",
                                "LocalSdk:: core is up",
                                "QO_DEBUG:: ABTEST:: QO_DEBUG:: OnDeltaDnaReadyEvent -> isDeltaDnaReady = True",
                                "QO_DEBUG:: ABTEST:: RequestAbTestGroup -> DECISION_POINT = needPYX, TEST_NAME = "
                                "smile_features",
                                "QO_DEBUG:: ABTEST:: OnEngagementRequestComplete -> decisionPoint = needPYX",
                                "OnQoCoreInitialized: QoPCore Entering",
                                "OnQoCoreInitialized: QoPCore Exiting",
                            });
  // The message is evaluated on failure alone, so front() is not called on an empty vector.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StartupScenarioTest, ADecisionDelayedThreeSecondsLoadsTheMainSceneAfterThemNeverBefore) {
  // The first scene query comes at 2.95 s, just 0.05 s before the decision is due, so a main scene
  // loaded even slightly early is caught.
  const auto lines = Play(R"({"cmd":"trace","channels":["StagesController.RequestStageSpawn"]}
{"cmd":"wait_seconds","s":2.95}
{"cmd":"query","what":"scene"}
{"cmd":"wait_channel","channel":"StagesController.RequestStageSpawn","timeout_s":5}
{"cmd":"query","what":"scene"}
)",
                          R"({"decision_delay_s": 3, "decision": {"faster_tools": true}})");
  ASSERT_EQ(code, 0) << output;
  EXPECT_EQ(Answer(lines, 3), "Startup");
  EXPECT_EQ(Answer(lines, 5), "Main");
  const double requested = FirstRaise(lines, "StagesController.RequestStageSpawn");
  // Also catches the -1 of a request that was never raised, which the upper bound below would let
  // through.
  EXPECT_GE(requested, 3.0 - 1e-3) << output;
  EXPECT_LE(requested, 3.0 + 0.1) << output;
}

TEST_F(StartupScenarioTest, AReadyEventThatNeverComesStartsTheGameAtTheWatchdogWithDefaultFlags) {
  // The settings do contain a decision that turns faster_tools on, so the false checked below
  // shows that it was not applied. The scene is queried at 9.9 s, a tenth of a second before the
  // watchdog's 10 s.
  const auto lines = Play(R"({"cmd":"trace","channels":["StagesController.RequestStageSpawn"]}
{"cmd":"wait_seconds","s":9.9}
{"cmd":"query","what":"scene"}
{"cmd":"wait_channel","channel":"StagesController.RequestStageSpawn","timeout_s":5}
{"cmd":"query","what":"features"}
)",
                          R"({"analytics_ready": "never", "decision": {"faster_tools": true}})");
  ASSERT_EQ(code, 0) << output;
  EXPECT_EQ(Answer(lines, 3), "Startup");
  EXPECT_GE(FirstRaise(lines, "StagesController.RequestStageSpawn"), 10.0 - 1e-3) << output;
  EXPECT_EQ(Answer(lines, 5)["faster_tools"], false);
  // An ASSERT, because the next line reads errors[0]. Exactly one error is expected: the
  // watchdog's own.
  ASSERT_EQ(errors.size(), 1u) << output;
  EXPECT_NE(errors[0].find("no A/B decision in 10 seconds"), std::string::npos) << errors[0];
}

// The seconds from putting the finger down to the tool switching on, with the activation circle
// shown (the tools' activation time then counts).
double ActivationSeconds(const std::vector<json>& lines) {
  double down = -1;
  for (const json& entry : lines) {
    // The script echoes "down" right before finger_down, so the time of the echo stands for the
    // moment of touch.
    if (entry.value("echo", "") == "down") down = entry["t"].get<double>();
    // Activations before the touch are skipped while down is still -1, and a payload of [false],
    // the tool switching off, does not match.
    if (down >= 0 && entry.value("raise", "") == "ToolsController.Activated" && entry["payload"] == json::array({true}))
      return entry["t"].get<double>() - down;
  }
  // No activation found: -1 lies far outside the tolerance of either expected time, so the test
  // fails.
  return -1;
}

TEST_F(StartupScenarioTest, ADecisionFileThatSwitchesFasterToolsMakesTheRunningToolsQuicker) {
  // Both runs play this same script, so the decision file is what differs between them. The trace
  // starts just before the touch, and the finger stays down for 1 s, longer than the slower
  // activation of 0.6 s.
  const std::string script = R"({"cmd":"wait_channel","channel":"StagesController.StageStarted"}
{"cmd":"wait_seconds","s":1}
{"cmd":"query","what":"features"}
{"cmd":"trace","channels":["ToolsController.Activated"]}
{"cmd":"echo","text":"down"}
{"cmd":"finger_down","nx":0.5,"ny":0.35}
{"cmd":"wait_seconds","s":1}
{"cmd":"finger_up"}
)";
  store.SetInt(game::ToolsController::kShowActivationCircleKey, 1);
  std::string error;
  AutomationOptions options;
  options.script = "-";
  options.dataFolder = dataFolder;
  // The data folder holds no decision file yet, so this run is the control with default flags.
  // value() throws if the settings could not be read.
  options.sdk = ReadSdkSettings({}, false, dataFolder, error).value();
  const auto control = Play(script, options);
  ASSERT_EQ(code, 0) << output;

  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before ReadSdkSettings looks for it below.
  std::ofstream(dataFolder / kRemoteConfigFile) << R"({"faster_tools": true})";
  // Clears what the control run saved, so the second run is a first launch too. This also wipes
  // the activation circle setting, which therefore has to be set again.
  store.DeleteAll();
  store.SetInt(game::ToolsController::kShowActivationCircleKey, 1);
  options.sdk = ReadSdkSettings({}, false, dataFolder, error).value();
  const auto fast = Play(script, options);
  ASSERT_EQ(code, 0) << output;

  EXPECT_EQ(Answer(control, 3)["faster_tools"], false);
  EXPECT_EQ(Answer(fast, 3)["faster_tools"], true);
  // The control tools take 0.6 s to switch on, the fast ones 0.36 s (a frame either way).
  EXPECT_NEAR(ActivationSeconds(control), 0.6, 0.04);
  // The tolerance keeps the two results apart: 0.56 to 0.64 s for the control and 0.32 to 0.40 s
  // here, so neither speed can pass for the other.
  EXPECT_NEAR(ActivationSeconds(fast), 0.36, 0.04) << output;
}

TEST_F(StartupScenarioTest, AFreshRunThatWinsStageOneReportsTheMissionInTheAnalyticsFile) {
  AutomationOptions options;
  options.autoplayStages = 1;
  options.seed = 1;
  options.dataFolder = dataFolder;
  // The returned lines are not needed; the evidence is the file the run leaves in dataFolder.
  Play("", options);
  ASSERT_EQ(code, 0) << output;
  std::ifstream in(dataFolder / game::LocalSdk::kAnalyticsFile);
  std::vector<std::string> events;
  for (std::string line; std::getline(in, line);) events.push_back(line);
  // Whole lines are compared as text, so the order of the keys, the spacing and the number of
  // events all count. Each event is two adjacent literals joined into one string; a comma between
  // them would split it into two entries.
  const std::vector<std::string> expected = {
      R"({"event":"missionStarted","parameters":{"isTutorial":false,"missionType":"levels","missionID":"1",)"
      R"("missionName":"1","missionStartedType":"new"}})",
      R"({"event":"missionCompleted","parameters":{"isTutorial":false,"missionType":"levels","missionID":"1",)"
      R"("missionName":"1","missionStartedType":"new","rvAvailable":true}})",
  };
  EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace app

namespace game::testing_support {
namespace {

using AnalyticsRetryTest = WholeGameTest;

// The "missionStartedType" of every missionStarted sent, and the names of the events in order.
std::vector<std::string> EventNames(const LocalSdk& sdk) {
  // A missionStarted becomes, for example, "missionStarted retry", while other events keep their
  // bare name; their parameters are not looked at.
  std::vector<std::string> names;
  for (const std::string& line : sdk.SentEvents()) {
    const nlohmann::json event = nlohmann::json::parse(line);
    names.push_back(
        event["event"].get<std::string>() +
        (event["event"] == "missionStarted" ? " " + event["parameters"]["missionStartedType"].get<std::string>() : ""));
  }
  return names;
}

using SplashTest = WholeGameTest;

TEST_F(SplashTest, TheSplashShowsTheLogoAndAMovingIndicatorUntilTheStudioIsUp) {
  runtime = std::make_unique<engine::Runtime>();
  // Launched by hand to pass a core delay of 1 s, which holds the start-up scene long enough to
  // watch its splash.
  game = content::LaunchGame(*runtime, {ReadLocalSdkSettings(nlohmann::json::parse(R"({"core_delay_s": 1})")), {}, {}});
  runtime->Step(kFrame);
  ASSERT_NE(runtime->Find("SplashLogo"), nullptr);
  std::vector<engine::ui::RectTransform*> dots;
  for (engine::Transform* child : runtime->Find("StartupCanvas")->transform().Children())
    if (child->gameObject().Name() == "SplashLoadingDot")
      dots.push_back(child->gameObject().GetComponent<engine::ui::RectTransform>());
  // An ASSERT, because dots[0] is followed below.
  ASSERT_EQ(dots.size(), 3u);
  std::vector<float> heights;
  for (int frame = 0; frame < 30; ++frame) {
    runtime->Step(kFrame);
    // The pointer is valid only while the start-up scene lives; the scene check after the loop
    // confirms that it outlasted these 30 frames.
    heights.push_back(dots[0]->AnchoredPosition().y);
  }
  // Comparing the highest and lowest positions needs no knowledge of where in its hop the dot
  // starts; it has to travel more than 10 units.
  EXPECT_GT(*std::max_element(heights.begin(), heights.end()), *std::min_element(heights.begin(), heights.end()) + 10)
      << "the dots hop";
  EXPECT_EQ(runtime->ActiveScene(), content::kStartupScene);
  ASSERT_TRUE(content::StepUntilMainScene(*runtime, kFrame, 60));
  EXPECT_EQ(runtime->Find("SplashLogo"), nullptr) << "the splash went with its scene";
}

TEST_F(AnalyticsRetryTest, AStageFailedAndPlayedAgainIsReportedAsARetryThenTheNextOneIsNew) {
  Launch();
  // flow is empty until the first stage event and back() needs an element, so this first wait
  // checks for that; the later ones can rely on it.
  ASSERT_TRUE(RunUntil([&] { return !flow.empty() && flow.back() == "started 0"; }, 2));
  RestartButton::RestartRequested.Raise();
  // The restart request ends the running stage as a failure, which is what makes the next start of
  // stage 0 a retry.
  ASSERT_TRUE(RunUntil([&] { return flow.back() == "finished 0 failure"; }, 1));
  ContinueButton::RequestNextStage.Raise();
  // After a failure, continuing requests the same index 0 again, not stage 1.
  ASSERT_TRUE(RunUntil([&] { return flow.back() == "requested 0"; }, 1));
  StartGameButton::RequestGameStart.Raise();
  ASSERT_TRUE(RunUntil([&] { return flow.back() == "started 0"; }, 1));
  // The bot joins only once the retry is running, so it cannot win the first attempt, which has to
  // fail.
  AutoplayBot& bot = AddBot(1);
  ASSERT_TRUE(RunUntil([&] { return bot.Done(); }, 120));
  ASSERT_EQ(flow.back(), "finished 0 success");
  ContinueButton::RequestNextStage.Raise();
  StartGameButton::RequestGameStart.Raise();
  ASSERT_TRUE(RunUntil([&] { return flow.back() == "started 1"; }, 2));

  // The last start is "new" again because it belongs to stage 1, reached by the success before it.
  const std::vector<std::string> expected = {"missionStarted new", "missionFailed", "missionStarted retry",
                                             "missionCompleted", "missionStarted new"};
  EXPECT_EQ(EventNames(*game.sdk), expected);
}

}  // namespace
}  // namespace game::testing_support
