// Arbitrary bytes as automation script lines. Each line is read against everything a scripted run
// of the game accepts (the driver's commands, the game's commands and queries); then the whole text
// runs on a bare driver with a short frame budget, so whatever the checks let through is also
// executed. An error line is fine; a crash, undefined behaviour or an escaped exception is a bug.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/automation/automation_driver.h"
#include "app/automation/game_automation.h"
#include "app/automation/script_line.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "game/automation/stage_flow_watch.h"
#include "tests/support/stream_lines.h"

namespace {

// The syntax is the game's, read once from a driver the game's commands were added to.
const app::ScriptSyntax& GameSyntax() {
  static const app::ScriptSyntax syntax = [] {
    engine::Runtime runtime;
    game::StageFlowWatch watch;
    std::ostringstream out;
    app::AutomationDriver driver(runtime, testing_support::LinesInto(out), {});
    app::AddGameCommands(driver, runtime, watch);
    return driver.Syntax();
  }();
  return syntax;
}

void ReadEveryLine(const std::string& text) {
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    std::string error;
    const auto command = app::ParseScriptLine(line, ++lineNumber, GameSyntax(), error);
    // A read line comes with no error (blank lines and comments come with neither).
    if (command && !error.empty()) __builtin_trap();
  }
}

void RunOnABareDriver(const std::string& text) {
  engine::Runtime runtime;
  std::ostringstream out;
  app::AutomationDriver::Options options;
  options.stopOnError = false;
  options.maxFrames = 20;
  app::AutomationDriver driver(runtime, testing_support::LinesInto(out), options);
  std::istringstream in(text);
  driver.Run(testing_support::LinesFrom(in));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadEveryLine(text);
  RunOnABareDriver(text);
  return 0;
}
