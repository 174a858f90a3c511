// The app's command-line flags that live outside main.cpp. The page has no command line, so the
// web build leaves this file (and CLI11) out.
#include <CLI/CLI.hpp>

#include "app/automation/game_automation.h"
#include "app/sdk_flags.h"

namespace app {

void AddAutomationFlags(CLI::App& cli, AutomationOptions& options) {
  auto* autoplay = cli.add_option("--autoplay", options.autoplayStages, "Let the bot play N stages, one line each")
                       ->check(CLI::PositiveNumber);
  auto* script = cli.add_option("--script", options.script, "Run an automation script of JSON lines (- for stdin)");
  autoplay->excludes(script);
  cli.add_flag("--keep-going", options.keepGoing, "Go on after a bad script line");
  cli.add_option("--seed", options.seed, "Seed the game's random generator");
}

void AddSdkFlags(CLI::App& cli, SdkFlags& flags) {
  cli.add_option("--sdk", flags.file, "JSON object of the SDK stand-in's settings (delays, decision, ads)");
  cli.add_flag("--offline", flags.offline, "Start with the device's network off");
}

}  // namespace app
