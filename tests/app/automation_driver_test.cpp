#include "app/automation/automation_driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/channel.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace app {
namespace {

enum class Mood { Calm = 0, Angry = 2 };

// A component that raises a channel whenever the finger goes down, so scripts have something to trace.
struct Pinger : engine::Component {
  static inline engine::Channel<int, float, bool, Mood, std::string> Pinged{"DriverTest.Pinged"};
  int count = 0;
  void Update() override {
    if (engine::Input::FingerBegan()) Pinged.Raise(++count, 0.5f, true, Mood::Angry, "hi \"you\"");
  }
};

struct DriverFixture : testing::Test {
  engine::Runtime runtime;
  std::ostringstream out;
  AutomationDriver::Options options;
  std::unique_ptr<AutomationDriver> driver;
  void SetUp() override {
    engine::Log::SetEcho(false);
    runtime.CreateObject("pinger").AddComponent<Pinger>();
  }
  void TearDown() override { engine::Log::SetEcho(true); }
  int Run(const std::string& script) {
    driver = std::make_unique<AutomationDriver>(runtime, out, options);
    std::istringstream in(script);
    return driver->Run(in);
  }
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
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
  ASSERT_EQ(lines.size(), 1u) << out.str();
  EXPECT_EQ(lines[0]["raise"], "DriverTest.Pinged");
  EXPECT_EQ(lines[0]["frame"], 3);
  EXPECT_EQ(lines[0]["payload"], nlohmann::json::parse(R"([1, 0.5, true, 2, "hi \"you\""])"));
}

TEST_F(DriverFixture, WaitChannelReturnsOnTheRaiseAndFailsOnTimeout) {
  EXPECT_EQ(Run(R"({"cmd":"finger_down","nx":0.5,"ny":0.5}
{"cmd":"wait_channel","channel":"DriverTest.Pinged","timeout_s":1}
{"cmd":"query","what":"time"}
{"cmd":"wait_channel","channel":"DriverTest.Pinged","timeout_s":0.5}
)"),
            1);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u) << out.str();
  EXPECT_EQ(lines[0]["answer"]["frames"], 1);
  EXPECT_EQ(lines[1]["line"], 4);
  EXPECT_NE(lines[1]["error"].get<std::string>().find("not raised in time"), std::string::npos);
  EXPECT_EQ(engine::Input::FingerPosition(), engine::Vector2(540, 960));
}

TEST_F(DriverFixture, BadLinesNameTheirLineAndStopOrGoOnAsAsked) {
  const std::string script =
      "{\"cmd\":\"wait_frames\",\"n\":1}\nnot json\n{\"cmd\":\"jump\"}\n{\"cmd\":\"key\",\"key\":\"Nope\"}\n"
      "{\"cmd\":\"wait_frames\"}\n{\"cmd\":\"echo\",\"text\":\"end\"}\n";
  EXPECT_EQ(Run(script), 1);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["line"], 2);

  out.str("");
  options.stopOnError = false;
  EXPECT_EQ(Run(script), 1);
  lines = Lines();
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
  auto makeDriver = [&] {
    driver = std::make_unique<AutomationDriver>(runtime, out, options);
    driver->AddQuery("count", [&](const nlohmann::json&) { return nlohmann::json(++calls); });
    driver->AddCommand("forever", [](const ScriptCommand&, AutomationDriver&) { return [] { return false; }; });
  };
  makeDriver();
  std::istringstream in("{\"cmd\":\"query\",\"what\":\"count\"}\n{\"cmd\":\"forever\"}\n{\"cmd\":\"echo\"}\n");
  EXPECT_EQ(driver->Run(in), 1);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u) << out.str();
  EXPECT_EQ(lines[0]["answer"], 1);
  EXPECT_NE(lines[1]["error"].get<std::string>().find("frame budget"), std::string::npos);
  EXPECT_EQ(driver->Frame(), 100);
}

}  // namespace
}  // namespace app
