/*
 * Runs short JSON scripts through the automation driver on a bare runtime and checks the exit
 * code, the printed JSON lines and the frame count. The fixture's Run builds a driver from the
 * current options, feeds it the script and collects its output in `out`, which Lines parses back.
 * Two small components stand in for a game: one raises a channel on a press, the other records
 * where a held finger is. Finger state, log echo and the channel are shared by the whole process,
 * while each test has its own runtime.
 */
#include "app/automation/automation_driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/channel.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "tests/support/stream_lines.h"

namespace app {
namespace {

// Angry is 2 rather than 1, so a payload showing 2 proves that the value is written and not the
// position in the list.
enum class Mood { Calm = 0, Angry = 2 };

// A component that raises a channel whenever the finger goes down, so scripts have something to trace.
struct Pinger : engine::Component {
  // One channel for the whole process, found by this name from the scripts; it outlives the
  // runtime of each test.
  static inline engine::Channel<int, float, bool, Mood, std::string> Pinged{"DriverTest.Pinged"};
  int count = 0;
  void Update() override {
    // Raised only on the frame the finger goes down, not while it is held. The text carries quotes
    // so that the payload's escaping is tested too.
    if (engine::Input::FingerBegan()) Pinged.Raise(++count, 0.5f, true, Mood::Angry, "hi \"you\"");
  }
};

// Writes down where the finger is on every frame it is held.
struct FingerWatcher : engine::Component {
  std::vector<engine::Vector2> seen;
  void Update() override {
    if (engine::Input::FingerHeld()) seen.push_back(engine::Input::FingerPosition());
  }
};

// A test changes `options` before it calls Run, which hands them to the new driver.
struct DriverFixture : testing::Test {
  engine::Runtime runtime;
  std::ostringstream out;
  AutomationDriver::Options options;
  std::unique_ptr<AutomationDriver> driver;
  void SetUp() override {
    engine::Log::SetEcho(false);
    runtime.CreateObject("pinger").AddComponent<Pinger>();
  }
  // The echo setting is global, so it is put back for the tests that follow.
  void TearDown() override { engine::Log::SetEcho(true); }
  int Run(const std::string& script) {
    // Kept in the fixture so that a test can ask for Frame() or destroy the driver after the run.
    // On a second Run the new driver is built before the old one is destroyed.
    driver = std::make_unique<AutomationDriver>(runtime, testing_support::LinesInto(out), options);
    std::istringstream in(script);
    return driver->Run(testing_support::LinesFrom(in));
  }
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    // A printed line that is not JSON makes parse throw, which fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(DriverFixture, TracesARaiseWithItsPayloadOnTheFrameItHappened) {
  const int code = Run(R"(
# comments and blank lines are skipped
{"cmd":"trace","channels":["DriverTest.Pinged"]}
{"cmd":"wait_frames","n":2}
{"cmd":"finger_down","x":10,"y":20}
{"cmd":"wait_frames","n":1}
{"cmd":"finger_up"}
)");
  EXPECT_EQ(code, 0);
  const auto lines = Lines();
  // The one line is the raise: the trace, wait and finger commands print nothing themselves.
  ASSERT_EQ(lines.size(), 1u) << out.str();
  EXPECT_EQ(lines[0]["raise"], "DriverTest.Pinged");
  // Two frames pass in the first wait, and the press is seen in the one frame of the second.
  EXPECT_EQ(lines[0]["frame"], 3);
  EXPECT_EQ(lines[0]["payload"], nlohmann::json::parse(R"([1, 0.5, true, 2, "hi \"you\""])"));
}

// The press takes effect in the first frame of the first wait, which ends it. The finger then
// stays down without a new press, so the second wait gets no raise and runs out of time.
TEST_F(DriverFixture, WaitChannelReturnsOnTheRaiseAndFailsOnTimeout) {
  EXPECT_EQ(Run(R"({"cmd":"finger_down","nx":0.5,"ny":0.5}
{"cmd":"wait_channel","channel":"DriverTest.Pinged","timeout_s":1}
{"cmd":"query","what":"time"}
{"cmd":"wait_channel","channel":"DriverTest.Pinged","timeout_s":0.5}
)"),
            1);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u) << out.str();
  // One frame had passed when the query ran, so the first wait returned on the very frame of the
  // raise.
  EXPECT_EQ(lines[0]["answer"]["frames"], 1);
  EXPECT_EQ(lines[1]["line"], 4);
  EXPECT_NE(lines[1]["error"].get<std::string>().find("not raised in time"), std::string::npos);
  // Half of each side gives (540, 960), so shares are taken of a screen of 1080 by 1920.
  EXPECT_EQ(engine::Input::FingerPosition(), engine::Vector2(540, 960));
}

// The script has a good line, four bad ones of different kinds (no JSON, an unknown command, an
// unknown key, a missing argument) and a good last line.
TEST_F(DriverFixture, BadLinesNameTheirLineAndStopOrGoOnAsAsked) {
  const std::string script =
      "{\"cmd\":\"wait_frames\",\"n\":1}\nnot json\n{\"cmd\":\"jump\"}\n{\"cmd\":\"key\",\"key\":\"Nope\"}\n"
      "{\"cmd\":\"wait_frames\"}\n{\"cmd\":\"echo\",\"text\":\"end\"}\n";
  EXPECT_EQ(Run(script), 1);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["line"], 2);

  // Empties the shared output, or the first run's error would be counted again.
  out.str("");
  options.stopOnError = false;
  // Going on after errors still ends with code 1.
  EXPECT_EQ(Run(script), 1);
  lines = Lines();
  // Four errors and the echo, which shows that the last line was reached.
  ASSERT_EQ(lines.size(), 5u) << out.str();
  EXPECT_EQ(lines[1]["line"], 3);
  EXPECT_NE(lines[1]["error"].get<std::string>().find("unknown command \"jump\""), std::string::npos);
  EXPECT_NE(lines[2]["error"].get<std::string>().find("no key named \"Nope\""), std::string::npos);
  EXPECT_NE(lines[3]["error"].get<std::string>().find("bad arguments"), std::string::npos);
  EXPECT_EQ(lines[4]["echo"], "end");
}

TEST_F(DriverFixture, GameCommandsAndQueriesPlugIn) {
  options.maxFrames = 100;
  int calls = 0;
  // Run is not used here, because the query and the command must be added after the driver is
  // built and before it runs.
  auto makeDriver = [&] {
    driver = std::make_unique<AutomationDriver>(runtime, testing_support::LinesInto(out), options);
    driver->AddQuery("count", [&](const nlohmann::json&) { return nlohmann::json(++calls); });
    // The returned function is asked whether the command is done; as it keeps saying no, only the
    // frame budget can end it.
    driver->AddCommand("forever", {}, [](const ScriptCommand&, AutomationDriver&) { return [] { return false; }; });
  };
  makeDriver();
  std::istringstream in("{\"cmd\":\"query\",\"what\":\"count\"}\n{\"cmd\":\"forever\"}\n{\"cmd\":\"echo\"}\n");
  EXPECT_EQ(driver->Run(testing_support::LinesFrom(in)), 1);
  const auto lines = Lines();
  // The answer and the budget error; the echo after them does not run.
  ASSERT_EQ(lines.size(), 2u) << out.str();
  EXPECT_EQ(lines[0]["answer"], 1);
  EXPECT_NE(lines[1]["error"].get<std::string>().find("frame budget"), std::string::npos);
  EXPECT_EQ(driver->Frame(), 100);
}

TEST_F(DriverFixture, AWaitCutShortByTheFrameBudgetLeavesNoTracerBehind) {
  options.maxFrames = 5;
  // Nothing presses the finger, so the channel stays silent and the budget of 5 frames ends the
  // wait.
  EXPECT_EQ(Run(R"({"cmd":"wait_channel","channel":"DriverTest.Pinged"})"), 1);
  // The driver goes first, so the check below sees what is left after its destruction. A tracer
  // left on this shared channel would reach into later tests.
  driver.reset();
  EXPECT_FALSE(engine::ChannelRegistry::Find("DriverTest.Pinged")->Traced());
}

TEST_F(DriverFixture, ADragRightAfterThePressStartsWhereTheFingerWentDown) {
  auto& watcher = runtime.CreateObject("watcher").AddComponent<FingerWatcher>();
  EXPECT_EQ(Run(R"({"cmd":"finger_down","x":100,"y":200}
{"cmd":"drag","x":300,"y":200,"frames":2}
)"),
            0)
      << out.str();
  // No frame passes between the press and the drag, so the first recorded place is already one
  // step on: 100 + 200 / 2 = 200, then 300. A drag starting elsewhere would change the first
  // value.
  EXPECT_EQ(watcher.seen, (std::vector<engine::Vector2>{{200, 200}, {300, 200}}));
}

// Every argument is checked before the line runs; a bad one is an error on its line and runs
// nothing (no frame passes), whatever its size.
TEST_F(DriverFixture, ArgumentsOutsideTheirKindOrRangeAreErrorsOnTheirLine) {
  // Keeps the test short if a huge count were accepted by mistake.
  options.maxFrames = 100;
  struct Case {
    const char* line;
    // Only a part of the message, looked up with find, so a case may give just its beginning.
    const char* error;  // nullptr: accepted
  };
  // The extreme numbers guard the conversion: 1e300 fits no integer type, -9223372036854775808 is
  // the smallest signed 64-bit value and 18446744073709551615 the largest unsigned one.
  const Case cases[] = {
      {R"({"cmd":"wait_frames","n":1e300})", R"("n" must be a whole number from 0 to 216000)"},
      {R"({"cmd":"wait_frames","n":-9223372036854775808})", R"("n" must be a whole number from 0 to 216000)"},
      {R"({"cmd":"wait_frames","n":-1})", R"("n" must be a whole number)"},
      {R"({"cmd":"wait_frames","n":2.5})", R"("n" must be a whole number)"},
      {R"({"cmd":"wait_frames","n":"3"})", R"("n" must be a whole number)"},
      {R"({"cmd":"wait_frames"})", R"("n" is missing)"},
      {R"({"cmd":"drag","x":1,"y":1,"frames":1e12})", R"("frames" must be a whole number from 1 to 216000)"},
      {R"({"cmd":"drag","x":1,"y":1,"frames":0})", R"("frames" must be a whole number from 1)"},
      {R"({"cmd":"seed","value":1e300})", R"("value" must be a whole number from 0 to 18446744073709551615)"},
      {R"({"cmd":"seed","value":-1})", R"("value" must be a whole number from 0)"},
      {R"({"cmd":"time_scale","value":1e9})", R"("value" must be a number from 0 to 100)"},
      {R"({"cmd":"time_scale","value":1e300})", R"("value" must be a number from 0 to 100)"},
      {R"({"cmd":"time_scale","value":-1})", R"("value" must be a number from 0 to 100)"},
      {R"({"cmd":"wait_seconds","s":1e300})", R"("s" must be a number from 0 to 3600)"},
      {R"({"cmd":"wait_channel","channel":"DriverTest.Pinged","timeout_s":-1})", R"("timeout_s" must be a number)"},
      {R"({"cmd":"finger_down","x":1e300,"y":0})", R"("x" must be a number from -100000 to 100000)"},
      {R"({"cmd":"finger_move","nx":0.5,"ny":-11})", R"("ny" must be a number from -10 to 10)"},
      {R"({"cmd":"finger_down","nx":0.5})", "a point needs"},
      {R"({"cmd":"finger_down","x":1,"y":1,"nx":0.5,"ny":0.5})", "a point needs"},
      {R"({"cmd":"echo","text":"hi","loud":true})", R"("echo" takes no argument "loud")"},
      {R"({"cmd":"finger_up","x":1})", R"("finger_up" takes no argument "x")"},
      {R"({"cmd":"query","what":"time","key":"FTUE"})", R"("query" takes no argument "key")"},
      {R"({"cmd":"query","what":"nope"})", R"(no query named "nope")"},
      {R"({"cmd":"trace","channels":["DriverTest.Pinged",1]})", R"("channels" must be a string or a list of strings)"},
      {R"({"cmd":"key","key":5})", R"("key" must be a string)"},
      // the edges of each range, and whole numbers written with a point
      {R"({"cmd":"wait_frames","n":2.0})", nullptr},
      {R"({"cmd":"seed","value":18446744073709551615})", nullptr},
      {R"({"cmd":"time_scale","value":100})", nullptr},
      {R"({"cmd":"drag","nx":1,"ny":1})", nullptr},
  };
  for (const Case& c : cases) {
    // The output is shared by all cases, so each starts with it empty.
    out.str("");
    const int code = Run(c.line);
    const auto lines = Lines();
    if (c.error == nullptr) {
      EXPECT_EQ(code, 0) << c.line << "\n" << out.str();
      continue;
    }
    EXPECT_EQ(code, 1) << c.line;
    EXPECT_EQ(lines.size(), 1u) << c.line << "\n" << out.str();
    // EXPECT does not stop the test, so this guards the access to lines[0] and still lets the next
    // case run.
    if (lines.size() != 1u) continue;
    EXPECT_EQ(lines[0]["line"], 1) << c.line;
    EXPECT_NE(lines[0]["error"].get<std::string>().find(c.error), std::string::npos) << c.line << "\n" << out.str();
    // Run made a new driver for this case, so 0 means that the bad line let no frame pass.
    EXPECT_EQ(driver->Frame(), 0) << c.line;
  }
}

}  // namespace
}  // namespace app
