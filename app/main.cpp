// The smile-studio executable: reads the command line, picks a backend and runs the first scene.
// Flags live in one table-like function, so adding one is a line there and a use below. The page
// has no command line of its own: its build reads the few arguments web/pre.js passes, without CLI11.
#ifndef __EMSCRIPTEN__
#include <CLI/CLI.hpp>
#endif
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/automation/game_automation.h"
#include "app/sdk_flags.h"
#include "app/showcase_scene.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mix_recorder.h"
#include "engine/core/function.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/application.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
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
  std::string size;  // "WxH" window pixels
  std::string audioOut;
  bool development = false;
};

void SkipSpace(std::string_view& text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
}

// A whole number the way a stream reads one: white space and a plus sign may come first.
std::optional<int> TakeNumber(std::string_view& text) {
  SkipSpace(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// "540x960" -> {540, 960}; nothing for anything else.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  std::string_view rest = text;
  const std::optional<int> width = TakeNumber(rest);
  SkipSpace(rest);
  if (!width || !rest.starts_with('x')) return std::nullopt;
  rest.remove_prefix(1);
  const std::optional<int> height = TakeNumber(rest);
  if (!height || !rest.empty() || *width < 64 || *height < 64 || *width > 8192 || *height > 8192) return std::nullopt;
  return std::pair{*width, *height};
}

#ifndef __EMSCRIPTEN__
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
  app.add_option("--audio-out", line.audioOut,
                 "Record the sound mix, in game time, into this WAV file (headless, offscreen or scripted runs)");
  app.add_option("--size", line.size, "Window (or offscreen picture) size in pixels, WxH; the game letterboxes to 9:16")
      ->check([](const std::string& text) { return ParseSize(text) ? "" : "expected WxH, such as 1080x1920"; });
  app.add_flag("--dev", line.development,
               "Run as a development build: the debug windows (F9 features, F10 configuration) and development logs");
}

// Reads the flags; an exit code when the run ends here (--help, a refused flag).
std::optional<int> ReadCommandLine(int argc, char** argv, CommandLine& line, app::AutomationOptions& automation,
                                   app::SdkFlags& sdkFlags) {
  CLI::App app{"Smile Studio: a casual 3D dental-studio game"};
  app.failure_message(CLI::FailureMessage::help);
  AddFlags(app, line);
  app::AddAutomationFlags(app, automation);
  app::AddSdkFlags(app, sdkFlags);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }
  return std::nullopt;
}
#else
// The page's arguments (web/pre.js): its data folder, and for a script given in the address the
// offscreen flag and the script's file.
std::optional<int> ReadCommandLine(int argc, char** argv, CommandLine& line, app::AutomationOptions& automation,
                                   app::SdkFlags&) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    const bool valueFollows = i + 1 < argc;
    if (flag == "--offscreen") {
      line.offscreen = true;
    } else if (flag == "--data-dir" && valueFollows) {
      line.dataDir = argv[++i];
    } else if (flag == "--script" && valueFollows) {
      automation.script = argv[++i];
    } else {
      std::fprintf(stderr, "smile-studio: the page passed an argument the game does not take: %s\n", argv[i]);
      return 2;
    }
  }
  return std::nullopt;
}
#endif

// Applies --size to the platform's window.
void ApplySize(const CommandLine& line, engine::PlatformOptions& platform) {
  if (const auto size = ParseSize(line.size)) {
    platform.windowWidth = size->first;
    platform.windowHeight = size->second;
  }
}

engine::RunOptions ToRunOptions(const CommandLine& line, const std::filesystem::path& dataDir,
                                engine::Function<void()> afterStep) {
  engine::RunOptions options;
  options.backend = line.headless ? engine::Backend::Headless
                                  : (line.offscreen ? engine::Backend::Offscreen : engine::Backend::Desktop);
  options.frames = line.frames;
  // A screenshot needs a last frame; without --frames, one second of the scene is shown first.
  if (!line.screenshot.empty() && options.frames == 0) options.frames = 60;
  options.screenshotPath = line.screenshot;
  options.dataDir = dataDir;
  options.platform.fullscreen = line.fullscreen && !line.windowed;
  ApplySize(line, options.platform);
  options.fillOverlay = [](engine::Runtime& runtime, engine::DrawList2D& overlay) {
    engine::ui::DrawCanvases(runtime, overlay);
  };
  options.afterStep = std::move(afterStep);
  return options;
}

// The engine's showcase scene in place of the game, when --showcase asks for it; the page takes
// no such flag, so it leaves the scene out.
bool LoadShowcaseIfAsked([[maybe_unused]] const CommandLine& line, [[maybe_unused]] engine::Runtime& runtime) {
#ifdef __EMSCRIPTEN__
  return false;
#else
  if (line.showcase) showcase::LoadShowcase(runtime);
  return line.showcase;
#endif
}

// Scripts and the autoplay bot run headless (or offscreen, to render every frame); a broken asset
// is reported by the automation run itself.
int RunAutomation(const CommandLine& line, const app::AutomationOptions& automation) {
  const engine::Backend backend = line.offscreen ? engine::Backend::Offscreen : engine::Backend::Headless;
  return app::RunAutomation(automation, backend, app::WriteLinesTo(stdout), app::ReadLinesFrom(stdin));
}

// The SDK stand-in of the running game, so the focus handler can tell whether one of its screens
// holds the sound paused.
std::shared_ptr<game::LocalSdk> g_sdk;

int RunGame(const CommandLine& line, const std::filesystem::path& dataDir, const game::LocalSdkSettings& sdk,
            engine::Function<void()> afterStep) {
  try {
    return engine::RunApplication(ToRunOptions(line, dataDir, std::move(afterStep)),
                                  [&line, &sdk, &dataDir](engine::Runtime& runtime) {
                                    if (LoadShowcaseIfAsked(line, runtime)) return;
                                    g_sdk = game::content::LaunchGame(runtime, {sdk, dataDir}).sdk;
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

// --audio-out: the loopback output renders the mix after every frame into the file. Without a
// loopback context the run goes on silent and says so; the audio journal still holds every voice.
struct AudioOut {
  engine::MixRecorder recorder;

  void Open(const std::string& path) {
    std::string why;
    if (engine::AudioDevice::OpenLoopback(kAudioOutRate, why) && recorder.Begin(path, why)) return;
    engine::AudioDevice::Close();
    engine::Log::Error("Audio:: --audio-out " + path + " is not written: " + why +
                       ". Running silent; the audio journal still records every voice (query \"audio\", trace "
                       "\"AudioJournal.Added\")");
  }
  engine::Function<void()> FrameHook() {
    if (!recorder.Recording()) return {};
    return [this] { recorder.Advance(engine::Time::UnscaledDeltaTime()); };
  }
  void Close(const std::string& path) {
    if (!recorder.Recording()) return;
    const double seconds = recorder.RecordedSeconds();
    if (recorder.Finish())
      engine::Log::Info("Audio:: wrote " + std::to_string(seconds) + " s of the mix to " + path);
    else
      engine::Log::Error("Audio:: writing " + path + " failed");
  }
  static constexpr int kAudioOutRate = 44100;
};

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  app::AutomationOptions automation;
  app::SdkFlags sdkFlags;
  if (const std::optional<int> exit = ReadCommandLine(argc, argv, line, automation, sdkFlags)) return *exit;

  engine::Log::SetLevel(line.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);
  // A debug-preset build is a development build already; --dev makes a release build one too.
  if (line.development) engine::Application::SetDevelopmentBuild(true);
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
  ApplySize(line, automation.platform);
  automation.dataFolder = dataDir;

  AudioOut audioOut;
  if (!line.audioOut.empty()) {
    if (!line.headless && !line.offscreen && !automation.Requested()) {
      std::fprintf(stderr, "smile-studio: --audio-out needs --headless, --offscreen, --script or --autoplay\n");
      return 1;
    }
    audioOut.Open(line.audioOut);
  } else if (line.headless) {
    engine::AudioDevice::OpenSilent();
  } else {
    engine::AudioDevice::Open();
  }
  automation.afterEveryFrame = audioOut.FrameHook();
  // Sound pauses with the game when the window loses focus; coming back, it stays paused while an
  // SDK screen (an ad, a prompt) still covers the game. Static: in the browser the game goes on
  // after main is left.
  static const engine::Subscription focus = engine::Application::FocusChanged.Subscribe(
      [](bool focused) { engine::AudioDevice::SetPaused(app::SoundPausedOnFocus(focused, g_sdk.get())); });

  const int code =
      automation.Requested() ? RunAutomation(line, automation) : RunGame(line, dataDir, *sdk, audioOut.FrameHook());
  g_sdk.reset();
  audioOut.Close(line.audioOut);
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
