// The automation driver's service commands on the launched game: "tap" presses a real finger on a
// button a player could press and says why it cannot otherwise; "element", "windows" and "sdk"
// answer from the screen; "sdk" changes the stand-in's settings with the --sdk keys; "ad" sits an
// ad out or closes it through its own button; and while an SDK screen is up the game hears no key
// but the back key, which closes the screen before the game sees it.
#include "app/automation/service_automation.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation/automation_driver.h"
#include "app/sdk_flags.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/events_controller.h"
#include "game/services/sdk/local_sdk.h"
#include "game/stages/stages_controller.h"
#include "game/ui/physical_button_controller.h"
#include "game/ui/start_game_button.h"
#include "game/ui/window.h"
#include "tests/support/stream_lines.h"

namespace app {
namespace {

using nlohmann::json;

// Counts the frames on which the game saw the Enter key.
class EnterProbe : public engine::Component {
 public:
  int seen = 0;
  void Update() override {
    if (engine::Input::GetKeyDown(engine::KeyCode::Return)) ++seen;
  }
};

// Launches the whole game on a runtime, steps it to the main scene and attaches a driver whose
// output lands in a string. A test sets up the screen, passes script lines to Run, then looks up
// what each line produced by its number in the script.
class ServiceCommandsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  ServiceCommandsTest() {
    engine::Log::SetEcho(false);
    engine::Input::Reset();
    // The size fixes the expected pixel positions: an element anchored at 0, 0 on the test canvas
    // has its center at 270, 480.
    engine::Screen::SetSize(540, 960);
    game = game::content::LaunchGame(runtime, {});
    EXPECT_TRUE(game::content::StepUntilMainScene(runtime, kFrame, 60));
    AutomationDriver::Options options;
    // The scripts contain lines that are meant to be refused, and the lines after them still have
    // to run.
    options.stopOnError = false;
    driver = std::make_unique<AutomationDriver>(runtime, testing_support::LinesInto(out), options);
    // The commands work on the launched game, so this has to follow LaunchGame.
    AddServiceCommands(*driver, runtime, game);
    canvas = &engine::ui::CreateCanvas(runtime, "TestCanvas", 10);
  }
  ~ServiceCommandsTest() override {
    // The driver goes first, while the runtime and the output stream it was given still exist. The
    // calls after it put back process-wide state that the tests change, such as the focus, the
    // paused sound and the reachability that the sdk command switches off. Left as they were, they
    // would leak into the next test.
    driver.reset();
    engine::Application::SetFocused(true);
    engine::AudioDevice::SetPaused(false);
    engine::Input::Reset();
    game::EventsController::ResetForTests();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Log::SetEcho(true);
  }

  // Runs the script's lines and returns what they wrote.
  std::vector<json> Run(const std::string& script) {
    // Drops what an earlier Run wrote, so the result holds this script's output alone. Line
    // numbers also start again at 1 with a new script.
    out.str("");
    std::istringstream in(script);
    driver->Run(testing_support::LinesFrom(in));
    std::vector<json> lines;
    std::istringstream written(out.str());
    // Output has to be one JSON value per line; json::parse throws on anything else and fails the
    // test.
    for (std::string line; std::getline(written, line);) lines.push_back(json::parse(line));
    return lines;
  }
  // Finds the first error reported for a script line, counting from 1. An empty result means that
  // the line reported none, which is how tests check that a command was accepted.
  static std::string ErrorOn(const std::vector<json>& lines, int line) {
    for (const json& entry : lines)
      if (entry.contains("error") && entry["line"] == line) return entry["error"];
    return "";
  }
  // Finds the answer to the query on a script line. Null comes back both when the query answered
  // null and when the line gave no answer.
  static json Answer(const std::vector<json>& lines, int line) {
    for (const json& entry : lines)
      if (entry.contains("query") && entry["line"] == line) return entry["answer"];
    return nullptr;
  }

  // A button on the test canvas, at a spot of its own, counting its clicks.
  engine::ui::Button& AddButton(const std::string& name, engine::Vector2 at) {
    engine::GameObject& object = engine::ui::CreateElement(runtime, name, *canvas);
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    // The tests place their buttons at least 300 units apart vertically. With a height of 150 they
    // never overlap by accident, so a covered button is covered on purpose.
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta({300, 150});
    // An Image is enough to take a touch: the Cover object in the refusal test blocks a button
    // with nothing more than this.
    object.AddComponent<engine::ui::Image>();
    auto& button = object.AddComponent<engine::ui::Button>();
    // Counters follow the order of the AddButton calls, so clicks[0] belongs to the first button.
    // The handler holds its own shared pointer to the counter, which stays valid when the vector
    // grows and moves its elements.
    clicks.push_back(std::make_shared<int>(0));
    _subscriptions += button.onClick.Subscribe([count = clicks.back()] { ++*count; });
    return button;
  }

  // Member order matters here. The store and its binding come before the runtime and the game, so
  // they are in place before the launch in the constructor body and are destroyed after both.
  engine::SettingsStore store;
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  engine::Runtime runtime;
  game::content::LaunchedGame game;
  std::ostringstream out;
  std::unique_ptr<AutomationDriver> driver;
  engine::GameObject* canvas = nullptr;
  std::vector<std::shared_ptr<int>> clicks;

 private:
  // Declared last and so destroyed first, which ends the click subscriptions while the runtime
  // still owns the buttons.
  engine::Subscriptions _subscriptions;
};

TEST_F(ServiceCommandsTest, TapPressesARealFingerOnAButtonFoundByNameOrByItsComponentsType) {
  // The object name and the component type differ, so the script can reach the same button both
  // ways: as Start while the prompt covers it, and as StartGameButton once the prompt is gone.
  AddButton("Start", {0, 800}).gameObject().AddComponent<game::StartGameButton>();
  AddButton("Other", {0, 300});
  game.sdk->ShowRatingPopup();
  const auto lines = Run(R"({"cmd":"tap","button":"Start"}
{"cmd":"tap","button":"SdkLaterButton"}
{"cmd":"query","what":"sdk"}
{"cmd":"tap","button":"StartGameButton"}
{"cmd":"tap","button":"Other"}
)");
  EXPECT_EQ(ErrorOn(lines, 1), "the button \"Start\" is covered by \"SdkOverlay_rating\"");
  EXPECT_EQ(ErrorOn(lines, 2), "");
  EXPECT_EQ(Answer(lines, 3)["overlays"], json::array()) << "Later closed the prompt";
  EXPECT_FALSE(game.sdk->Rated());
  EXPECT_EQ(*clicks[0], 1) << "found by its StartGameButton component";
  EXPECT_EQ(*clicks[1], 1);
  EXPECT_FALSE(engine::Input::FingerHeld()) << "every tap lifts its finger";
}

// Sets up one button for each reason to refuse, plus a name that matches nothing. Fading to zero
// opacity is reported with the same words as an inactive object. The counters at the end prove
// that a refused tap presses nothing.
TEST_F(ServiceCommandsTest, TapRefusesAButtonThatIsMissingHiddenFadedLockedOrCovered) {
  AddButton("Hidden", {0, 600}).gameObject().SetActive(false);
  AddButton("Faded", {0, 300}).gameObject().AddComponent<engine::ui::CanvasGroup>().SetAlpha(0);
  AddButton("Locked", {0, 0}).SetInteractable(false);
  AddButton("Under", {0, -300});
  engine::GameObject& cover = engine::ui::CreateElement(runtime, "Cover", *canvas);
  // The cover is centered on the button and measures 400 by 200 against 300 by 150, so no part of
  // the button is left to press.
  cover.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, -300});
  cover.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({400, 200});
  cover.AddComponent<engine::ui::Image>();
  const auto lines = Run(R"({"cmd":"tap","button":"Nowhere"}
{"cmd":"tap","button":"Hidden"}
{"cmd":"tap","button":"Faded"}
{"cmd":"tap","button":"Locked"}
{"cmd":"tap","button":"Under"}
)");
  EXPECT_EQ(ErrorOn(lines, 1), "no button \"Nowhere\"");
  EXPECT_EQ(ErrorOn(lines, 2), "the button \"Hidden\" is hidden");
  EXPECT_EQ(ErrorOn(lines, 3), "the button \"Faded\" is hidden");
  EXPECT_EQ(ErrorOn(lines, 4), "the button \"Locked\" is not interactable");
  EXPECT_EQ(ErrorOn(lines, 5), "the button \"Under\" is covered by \"Cover\"");
  for (const auto& count : clicks) EXPECT_EQ(*count, 0);
}

TEST_F(ServiceCommandsTest, ATapThatTheTouchShieldSwallowsIsReportedBlockedAndTheLabelsAnswerTheirText) {
  AddButton("UnderShield", {0, -300});
  // A stage lost a moment ago: the shield is up until the stage-finished screen is fully open.
  game::StagesController::StageFinished.Raise(0, false, false);
  const auto lines = Run(R"({"cmd":"tap","button":"UnderShield"}
{"cmd":"query","what":"element","name":"StageResultLabel"}
{"cmd":"query","what":"element","name":"GoldRewardLabel"}
)");
  EXPECT_EQ(ErrorOn(lines, 1), "");
  ASSERT_FALSE(lines.empty());
  // A swallowed tap is not a refusal. The finger did go down, so the line gives no error but an
  // ordinary answer with blocked set to true, and the click counter shows that the button never
  // heard it.
  EXPECT_EQ(lines[0]["blocked"], true) << lines[0];
  EXPECT_EQ(*clicks[0], 0) << "the shield took the tap";
  EXPECT_EQ(Answer(lines, 2)["text"], "Try Again");
  EXPECT_EQ(Answer(lines, 3)["text"], "Reward: $0");
}

TEST_F(ServiceCommandsTest, ElementAndWindowsAnswerFromTheScreen) {
  engine::ui::Button& locked = AddButton("Locked", {0, 0});
  locked.SetInteractable(false);
  // The text sits on a child object, so the answer for Locked has to gather Claim from below the
  // button itself.
  engine::GameObject& label = engine::ui::CreateElement(runtime, "Label", locked.gameObject());
  label.AddComponent<engine::ui::Text>().SetText("Claim");
  locked.gameObject().AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.5f);
  AddButton("Gone", {0, 300}).gameObject().SetActive(false);
  engine::GameObject& shop = engine::ui::CreateElement(runtime, "ShopWindow", *canvas);
  // Adding the component does not open the window, so the windows query has to list nothing until
  // Open is called further down.
  auto& window = shop.AddComponent<game::Window>();
  const auto lines = Run(R"({"cmd":"query","what":"element","name":"Locked"}
{"cmd":"query","what":"element","name":"Gone"}
{"cmd":"query","what":"element","name":"Nowhere"}
{"cmd":"query","what":"windows"}
)");
  EXPECT_EQ(
      Answer(lines, 1),
      json::parse(
          R"({"name":"Locked","active":true,"text":"Claim","opacity":0.5,"interactable":false,"center":[270,480]})"));
  // An inactive element answers with its name and state alone, without text, opacity or center.
  EXPECT_EQ(Answer(lines, 2), json::parse(R"({"name":"Gone","active":false})"));
  EXPECT_TRUE(Answer(lines, 3).is_null());
  EXPECT_EQ(Answer(lines, 4), json::array());
  window.Open();
  EXPECT_EQ(Answer(Run(R"({"cmd":"query","what":"windows"})"), 1), json::array({"ShopWindow"}));
}

TEST_F(ServiceCommandsTest, TheSdkCommandChangesTheStandInsSettingsWithTheSdkFileKeys) {
  const auto lines = Run(R"({"cmd":"sdk","online":false,"rewarded_result":"close"}
{"cmd":"query","what":"sdk"}
{"cmd":"sdk","rewarded_result":"maybe"}
{"cmd":"sdk","colour":1}
)");
  EXPECT_FALSE(game.sdk->Settings().online);
  EXPECT_EQ(game.sdk->Settings().rewarded_result, game::RewardedResult::Close);
  // Going offline also changes the reachability that the engine reports, so the game's own network
  // checks see it.
  EXPECT_EQ(engine::Application::InternetReachability(), engine::NetworkReachability::NotReachable);
  EXPECT_EQ(Answer(lines, 2)["online"], false);
  EXPECT_NE(ErrorOn(lines, 3).find("rewarded_result: expected \"watch\" or \"close\""), std::string::npos)
      << ErrorOn(lines, 3);
  EXPECT_NE(ErrorOn(lines, 4).find("\"sdk\" takes no argument \"colour\""), std::string::npos) << ErrorOn(lines, 4);
  EXPECT_EQ(game.sdk->Settings().rewarded_result, game::RewardedResult::Close) << "a refused line changes nothing";
}

// The script runs two ads in turn. The rewarded one is closed early and the interstitial is
// watched to its end. The first and last lines check the refusals, once with nothing on screen and
// once with a screen that is not an ad.
TEST_F(ServiceCommandsTest, AdWatchesAnAdToItsEndOrClosesItThroughItsCloseButton) {
  const auto lines = Run(R"({"cmd":"ad","action":"watch"}
{"cmd":"sdk_show","screen":"rewarded","placement":"location"}
{"cmd":"query","what":"sdk"}
{"cmd":"ad","action":"close"}
{"cmd":"wait_frames","n":1}
{"cmd":"sdk_show","screen":"interstitial","placement":"Post-Level"}
{"cmd":"ad","action":"watch"}
{"cmd":"query","what":"time"}
{"cmd":"sdk_show","screen":"privacy"}
{"cmd":"ad","action":"close"}
)");
  EXPECT_EQ(ErrorOn(lines, 1), "no ad is shown");
  const json shown = Answer(lines, 3)["overlay"];
  EXPECT_EQ(shown["kind"], "rewarded");
  EXPECT_EQ(shown["placement"], "location");
  // Little time may pass between showing the ad and the query: 0.05 seconds is three frames at 60
  // a second.
  EXPECT_NEAR(shown["seconds_left"].get<double>(), 5, 0.05);
  // Closings are reported as entries of their own, so they are picked out by key and not by script
  // line. The privacy screen stays open to the end of the script, which leaves two.
  std::vector<json> closed;
  for (const json& entry : lines)
    if (entry.contains("sdk_closed")) closed.push_back(entry);
  ASSERT_EQ(closed.size(), 2u) << out.str();
  EXPECT_EQ(closed[0]["result"], false) << "a rewarded video closed early is not watched";
  EXPECT_EQ(closed[1]["sdk_closed"], "interstitial");
  // The interstitial is shown after the first closing, so the gap between the two closings covers
  // at least its full run: 3 seconds at 60 frames a second is 180 frames.
  EXPECT_GE(closed[1]["frame"].get<int>() - closed[0]["frame"].get<int>(), 3 * 60) << "watched for its 3 seconds";
  EXPECT_EQ(ErrorOn(lines, 10), "the \"privacy\" overlay is not an ad");
}

// Presses Return and Escape twice, first with the privacy screen up and then with it gone. One
// count on each side therefore means that the first pair was kept from the game and the second
// pair reached it.
TEST_F(ServiceCommandsTest, AnSdkScreenKeepsTheGamesKeysButTheBackKeyClosesIt) {
  auto& probe = runtime.CreateObject("Probe").AddComponent<EnterProbe>();
  int backPresses = 0;
  // Adding the comparison counts 1 for Escape and 0 for other keys, so the Return presses do not
  // show up. The subscription has to stay in scope while the script runs, and it ends before the
  // counter it refers to.
  const engine::Subscription back = game::PhysicalButtonController::ButtonPressed.Subscribe(
      [&](engine::KeyCode key) { backPresses += key == engine::KeyCode::Escape; });
  game.sdk->ShowPrivacySettings();
  const auto lines = Run(R"({"cmd":"key","key":"Return"}
{"cmd":"wait_frames","n":1}
{"cmd":"key","key":"Escape"}
{"cmd":"wait_frames","n":1}
{"cmd":"query","what":"sdk"}
{"cmd":"key","key":"Return"}
{"cmd":"key","key":"Escape"}
{"cmd":"wait_frames","n":1}
)");
  EXPECT_EQ(Answer(lines, 5)["overlays"], json::array()) << "the back key closed the screen";
  EXPECT_EQ(probe.seen, 1) << "Enter reached the game only once the screen was gone";
  EXPECT_EQ(backPresses, 1) << "the first back press went to the SDK, the second to the game";
}

// SoundPausedOnFocus takes the focus as an argument and answers whether the sound should be
// paused: yes without focus, and yes while an SDK screen is up. The test walks through the order
// that is easy to get wrong, where the screen closes while the window is in the background.
TEST_F(ServiceCommandsTest, SoundStaysPausedWhileAnSdkScreenIsUpWhateverTheWindowsFocus) {
  EXPECT_FALSE(SoundPausedOnFocus(true, game.sdk.get()));
  game.sdk->ShowRatingPopup();
  ASSERT_TRUE(engine::AudioDevice::Paused());
  EXPECT_TRUE(SoundPausedOnFocus(true, game.sdk.get())) << "back in front, the prompt still covers the game";
  engine::Application::SetFocused(false);
  // A true result means that the SDK took the back press, here by closing the prompt.
  ASSERT_TRUE(game.sdk->HandleBackPress());
  EXPECT_TRUE(engine::AudioDevice::Paused()) << "closed in the background, the sound waits for the window";
  engine::Application::SetFocused(true);
  EXPECT_FALSE(SoundPausedOnFocus(true, game.sdk.get()));
  // The SDK pointer may be null, and then the focus alone decides.
  EXPECT_TRUE(SoundPausedOnFocus(false, nullptr));
}

}  // namespace
}  // namespace app
