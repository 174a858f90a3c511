// Plays the game without a person: `--autoplay N` lets the bot play N stages and prints one line
// per stage; `--script FILE` (or `--script -` for standard input) runs an automation script with
// the game's queries and commands on top of the generic driver. Headless, or offscreen with
// rendering. The interactive game loop is main.cpp's, not this.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/platform/platform.h"

namespace CLI {
class App;
}
namespace engine {
class Runtime;
}
namespace game {
class StageFlowWatch;
}

namespace app {

class AutomationDriver;

struct AutomationOptions {
  int autoplayStages = 0;             // --autoplay N
  std::string script;                 // --script FILE, "-" for standard input
  bool keepGoing = false;             // --keep-going: a bad script line does not end the run
  std::optional<std::uint64_t> seed;  // --seed N: the game's random generator
  // True when the command line asked for either kind of run.
  bool Requested() const { return autoplayStages > 0 || !script.empty(); }
};

// Adds --autoplay, --script, --keep-going and --seed to the command line.
void AddAutomationFlags(CLI::App& cli, AutomationOptions& options);

// Loads the main scene on `backend` (Headless, or Offscreen to render every frame) and runs the bot
// or the script; the script reads from `in` when it is "-". Writes results to `out`, problems to
// the log. Returns the exit code: 0 when every stage finished (any outcome) or the script ran
// cleanly, 1 otherwise (a broken asset, a script error, stages left unplayed).
int RunAutomation(const AutomationOptions& options, engine::Backend backend, std::ostream& out, std::istream& in);

// Registers the game's queries and the commands "autoplay" {"stages", "skill", "background"},
// "start_stage" and "next_stage" on `driver`, with the arguments each takes; `runtime` and `watch`
// must outlive it.
void AddGameCommands(AutomationDriver& driver, engine::Runtime& runtime, const game::StageFlowWatch& watch);

}  // namespace app
