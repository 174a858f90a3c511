// The game's commands on the automation driver: their arguments are checked like the driver's own,
// and the stage-flow shortcuts work from a script's very first line.
#include "app/automation/game_automation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/automation/automation_driver.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/store/settings_store.h"
#include "game/automation/stage_flow_watch.h"
#include "game/stages/stages_controller.h"
#include "tests/support/stream_lines.h"

namespace app {
namespace {

using nlohmann::json;

// Finger state and log echo are global. The destructor resets both, so a test here does not leave
// a finger down for the next one.
struct GameCommandsTest : testing::Test {
  GameCommandsTest() { engine::Log::SetEcho(false); }
  ~GameCommandsTest() override {
    engine::Input::Reset();
    engine::Log::SetEcho(true);
  }
};

TEST_F(GameCommandsTest, BadArgumentsOfTheGameCommandsAreErrorsOnTheirLine) {
  struct Case {
    const char* line;
    const char* error;
  };
  // Besides ranges and types, the cases cover a field inside an object, where the message names
  // both `skill` and `precision`, and an argument that depends on the query: `settings` demands a
  // key, `stress` refuses one.
  const Case cases[] = {
      {R"({"cmd":"autoplay","stages":1e10})", R"("stages" must be a whole number from 1 to 1000)"},
      {R"({"cmd":"autoplay","stages":0})", R"("stages" must be a whole number from 1)"},
      {R"({"cmd":"autoplay","stages":-3})", R"("stages" must be a whole number from 1)"},
      {R"({"cmd":"autoplay","skill":{"precision":2}})", R"("skill".precision must be a number from 0)"},
      {R"({"cmd":"autoplay","background":1})", R"("background" must be true or false)"},
      {R"({"cmd":"autoplay","speed":2})", R"("autoplay" takes no argument "speed")"},
      {R"({"cmd":"start_stage","index":3})", R"("start_stage" takes no argument "index")"},
      {R"({"cmd":"query","what":"settings"})", R"("key" is missing)"},
      {R"({"cmd":"query","what":"stress","key":"FTUE"})", R"("query" takes no argument "key")"},
  };
  for (const Case& c : cases) {
    // Everything is new for each case, so the frame count starts at 0 again. The driver is
    // declared after the runtime, the watch and the output, so it is destroyed before them.
    engine::Runtime runtime;
    game::StageFlowWatch watch;
    std::ostringstream out;
    AutomationDriver driver(runtime, testing_support::LinesInto(out), {});
    AddGameCommands(driver, runtime, watch);
    std::istringstream in(c.line);
    EXPECT_EQ(driver.Run(testing_support::LinesFrom(in)), 1) << c.line;
    // The whole output is parsed as one value, so a second printed line would spoil the parse.
    // With `false` parse itself does not throw, but value() below does on anything that is not an
    // object.
    const json line = json::parse(out.str(), nullptr, false);
    EXPECT_EQ(line.value("line", 0), 1) << out.str();
    EXPECT_NE(line.value("error", "").find(c.error), std::string::npos) << out.str();
    // The error came before the first frame.
    EXPECT_EQ(driver.Frame(), 0) << c.line;
  }
}

// A returning player's stage waits for the start; a start on the script's first line, before the
// scene's first frame, still starts it.
TEST_F(GameCommandsTest, AStartOnTheFirstLineStartsTheStoredStage) {
  // The first round has an empty store and expects stage 0; the second stores stage 2 and expects
  // that one.
  for (const bool returning : {false, true}) {
    engine::SettingsStore store;
    // Bound before RunAutomation, so the game reads this store. Being declared after the store,
    // the binding is released before the store is destroyed.
    const engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
    if (returning) {
      store.SetInt(game::StagesController::kStageKey, 2);
      store.SetInt(game::StagesController::kFtueKey, 0);
    }
    // The start is given with no frame run yet; the two frames after it let the stage begin before
    // the query looks.
    std::istringstream in(R"({"cmd":"start_stage"}
{"cmd":"wait_frames","n":2}
{"cmd":"query","what":"stage"}
)");
    std::ostringstream out;
    AutomationOptions options;
    options.script = "-";
    EXPECT_EQ(RunAutomation(options, engine::Backend::Headless, testing_support::LinesInto(out),
                            testing_support::LinesFrom(in)),
              0)
        << out.str();
    // This works only while the query's answer is the single line printed, as the start and the
    // wait print nothing.
    const json answer = json::parse(out.str(), nullptr, false).value("answer", json());
    EXPECT_EQ(answer.value("phase", ""), "started") << "returning " << returning << ": " << out.str();
    // The fallback of -1 matches neither expected stage, so a missing index fails too.
    EXPECT_EQ(answer.value("index", -1), returning ? 2 : 0) << out.str();
  }
}

}  // namespace
}  // namespace app
