// Plays the game without a person: `--autoplay N` lets the bot play N stages and prints one line
// per stage; `--script FILE` (or `--script -` for standard input) runs an automation script with
// the game's queries and commands on top of the generic driver. Headless, or offscreen with
// rendering. The interactive game loop is main.cpp's, not this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/automation/line_io.h"
#include "engine/core/function.h"
#include "engine/platform/platform.h"
#include "game/services/sdk/local_sdk_settings.h"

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
  game::LocalSdkSettings sdk;         // from --sdk and --offline (main.cpp reads them)
  std::filesystem::path dataFolder;   // where the SDK stand-in writes analytics.jsonl
  engine::PlatformOptions platform;   // the offscreen picture's size (--size)
  // Runs after each frame is stepped (the --audio-out recorder).
  engine::Function<void()> afterEveryFrame;
  // True when the command line asked for either kind of run.
  bool Requested() const { return autoplayStages > 0 || !script.empty(); }
};

// Adds --autoplay, --script, --keep-going and --seed to the command line.
void AddAutomationFlags(CLI::App& cli, AutomationOptions& options);

// Launches the game on `backend` (Headless, or Offscreen to render every frame): the start-up scene,
// then the main scene. The bot starts once the main scene is up; a script runs from the first
// frame of the start-up scene. The script reads from `in` when it is "-". Writes results to `out`, problems to
// the log. Returns the exit code: 0 when every stage finished (any outcome) or the script ran
// cleanly, 1 otherwise (a broken asset, a script error, stages left unplayed).
int RunAutomation(const AutomationOptions& options, engine::Backend backend, const LineWriter& out,
                  const LineReader& in);

// Registers the game's queries and the commands "autoplay" {"stages", "skill", "background"},
// "start_stage" and "next_stage" on `driver`, with the arguments each takes; `runtime` and `watch`
// must outlive it. The two shortcuts wait until the main scene has requested its first stage.
void AddGameCommands(AutomationDriver& driver, engine::Runtime& runtime, const game::StageFlowWatch& watch);

}  // namespace app
