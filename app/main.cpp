// The smile-studio executable: reads the command line, picks a backend and runs the first scene.
// Flags live in one table-like function, so adding one is a line there and a use below.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/automation/game_automation.h"
#include "app/sdk_flags.h"
#include "app/showcase_scene.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/application.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "game/automation/development_stage_key.h"
#include "game/base/config_reader.h"
#include "game/content/startup_scene.h"
#include "game/services/sdk/local_sdk.h"
#ifdef __EMSCRIPTEN__
#include "app/web_queries.h"
#include "engine/platform/web_page.h"
#endif

namespace {

// A headless or scripted run whose progress did not reach the disk must not pass for a success.
constexpr int kSettingsNotSavedExit = 3;

struct CommandLine {
  bool headless = false;
  bool offscreen = false;
  int frames = 0;
  std::string screenshot;
  std::string dataDir;
  bool fullscreen = false;
  bool windowed = false;
  bool showcase = false;
  bool verbose = false;
};

void AddFlags(CLI::App& app, CommandLine& line) {
  auto* headless = app.add_flag("--headless", line.headless, "Run with no window, GPU or sound, at full speed");
  auto* offscreen = app.add_flag("--offscreen", line.offscreen, "Render with no display (SDL offscreen driver)");
  headless->excludes(offscreen);
  app.add_option("--frames", line.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
  app.add_option("--screenshot", line.screenshot, "Write the last frame to this PNG file");
  app.add_option("--data-dir", line.dataDir, "Folder for settings, analytics and screenshots");
  auto* fullscreen = app.add_flag("--fullscreen", line.fullscreen, "Start in fullscreen");
  auto* windowed = app.add_flag("--windowed", line.windowed, "Start in a window (the default)");
  fullscreen->excludes(windowed);
  app.add_flag("--showcase", line.showcase, "Run the engine showcase scene");
  app.add_flag("--verbose", line.verbose, "Log debug lines too");
}

engine::RunOptions ToRunOptions(const CommandLine& line, const std::filesystem::path& dataDir) {
  engine::RunOptions options;
  options.backend = line.headless ? engine::Backend::Headless
                                  : (line.offscreen ? engine::Backend::Offscreen : engine::Backend::Desktop);
  options.frames = line.frames;
  // A screenshot needs a last frame; without --frames, one second of the scene is shown first.
  if (!line.screenshot.empty() && options.frames == 0) options.frames = 60;
  options.screenshotPath = line.screenshot;
  options.dataDir = dataDir;
  options.platform.fullscreen = line.fullscreen && !line.windowed;
  options.fillOverlay = [](engine::Runtime& runtime, engine::DrawList2D& overlay) {
    engine::ui::DrawCanvases(runtime, overlay);
  };
  return options;
}

// Scripts and the autoplay bot run headless (or offscreen, to render every frame); a broken asset
// is reported by the automation run itself.
int RunAutomation(const CommandLine& line, const app::AutomationOptions& automation) {
  const engine::Backend backend = line.offscreen ? engine::Backend::Offscreen : engine::Backend::Headless;
  return app::RunAutomation(automation, backend, std::cout, std::cin);
}

// The SDK stand-in of the running game, so the focus handler can tell whether one of its screens
// holds the sound paused.
std::shared_ptr<game::LocalSdk> g_sdk;

int RunGame(const CommandLine& line, const std::filesystem::path& dataDir, const game::LocalSdkSettings& sdk) {
  try {
    return engine::RunApplication(ToRunOptions(line, dataDir), [&line, &sdk, &dataDir](engine::Runtime& runtime) {
      if (line.showcase) {
        showcase::LoadShowcase(runtime);
        return;
      }
      g_sdk = game::content::LaunchGame(runtime,
                                        {sdk, dataDir, [](engine::Runtime& rt) { game::AddDevelopmentStageKey(rt); }})
                  .sdk;
#ifdef __EMSCRIPTEN__
      app::AnswerPageQueries(runtime);  // the browser tests watch the game through these
#endif
    });
  } catch (const game::ConfigError& error) {
    // A broken asset stops start-up with one line naming the file and the field.
    std::fprintf(stderr, "smile-studio: %s\n", error.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Smile Studio: a casual 3D dental-studio game"};
  app.failure_message(CLI::FailureMessage::help);
  CommandLine line;
  AddFlags(app, line);
  app::AutomationOptions automation;
  app::AddAutomationFlags(app, automation);
  app::SdkFlags sdkFlags;
  app::AddSdkFlags(app, sdkFlags);
  CLI11_PARSE(app, argc, argv);

  engine::Log::SetLevel(line.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);
  const std::filesystem::path dataDir =
      line.dataDir.empty() ? engine::DefaultDataDirectory() : std::filesystem::path(line.dataDir);
  engine::Application::SetPersistentDataPath(dataDir);
#ifdef __EMSCRIPTEN__
  engine::SettingsStore::Open(dataDir, engine::web::BrowserStorageDisk());  // saves reach the browser's storage
#else
  engine::SettingsStore::Open(dataDir);
#endif
  std::string sdkError;
  const bool window = !line.headless && !line.offscreen && !automation.Requested();
  const std::optional<game::LocalSdkSettings> sdk = app::ReadSdkSettings(sdkFlags, window, dataDir, sdkError);
  if (!sdk) {
    std::fprintf(stderr, "smile-studio: %s\n", sdkError.c_str());
    return 1;
  }
  automation.sdk = *sdk;
  automation.dataFolder = dataDir;

  if (line.headless)
    engine::AudioDevice::OpenSilent();
  else
    engine::AudioDevice::Open();
  // Sound pauses with the game when the window loses focus; coming back, it stays paused while an
  // SDK screen (an ad, a prompt) still covers the game.
  const engine::Subscription focus = engine::Application::FocusChanged.Subscribe(
      [](bool focused) { engine::AudioDevice::SetPaused(app::SoundPausedOnFocus(focused, g_sdk.get())); });

  const int code = automation.Requested() ? RunAutomation(line, automation) : RunGame(line, dataDir, *sdk);
  g_sdk.reset();
  engine::SettingsStore& settings = engine::SettingsStore::Instance();
  settings.Save();
  engine::AudioDevice::Close();
  if (line.headless && !automation.Requested() && code == 0)
    std::printf("smile-studio: ran %d frames headless\n", line.frames > 0 ? line.frames : engine::kHeadlessFrames);
  if (settings.FailedSaves() == 0) return code;
  engine::Log::Error("smile-studio: " + std::to_string(settings.FailedSaves()) +
                     " saves of the settings failed this run");
  return (line.headless || automation.Requested()) && code == 0 ? kSettingsNotSavedExit : code;
}
