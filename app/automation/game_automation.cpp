#include "app/automation/game_automation.h"

#include <memory>

#include "app/automation/automation_driver.h"
#include "app/automation/service_automation.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_journal.h"
#include "engine/core/file.h"
#include "engine/core/function.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/render_backend.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "game/automation/autoplay_bot.h"
#include "game/automation/game_queries.h"
#include "game/automation/stage_flow_watch.h"
#include "game/base/config_reader.h"
#include "game/content/main_scene.h"
#include "game/content/startup_scene.h"
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/platform/web_page.h"
#endif

namespace app {

using nlohmann::json;

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// An autoplay run ends after this much game time per stage even if the bot is stuck.
constexpr long kFramesPerStageBudget = 60L * 60 * 15;
constexpr double kMaxAutoplayStages = 1000;

// Every frame of an offscreen run is drawn, UI canvases included; a headless run draws nothing.
engine::Function<void()> FrameRenderer(engine::Platform& platform, engine::Runtime& runtime, engine::Backend backend) {
  if (backend == engine::Backend::Headless) return {};
  auto overlay = std::make_shared<engine::DrawList2D>();
  return [&platform, &runtime, overlay] {
    overlay->Clear();
    engine::ui::DrawCanvases(runtime, *overlay);
    platform.Renderer().RenderFrame(platform.Target(), overlay.get());
    platform.Present();
  };
}

game::AutoplayBot& AddBot(engine::Runtime& runtime, int stages, const game::AutoplaySkill& skill) {
  auto& bot = runtime.CreateObject("Autoplay").AddComponent<game::AutoplayBot>();
  bot.stagesToPlay = stages;
  bot.skill = skill;
  return bot;
}

int RunAutoplay(engine::Runtime& runtime, int stages, const LineWriter& out,
                const engine::Function<void()>& afterFrame) {
  if (!game::content::StepUntilMainScene(runtime, kFrameSeconds, kFramesPerStageBudget, afterFrame)) {
    engine::Log::Error("Autoplay:: the main scene never loaded");
    return 1;
  }
  game::AutoplayBot& bot = AddBot(runtime, stages, game::AutoplaySkill{});
  bot.onStageFinished = [&out](const game::AutoplayStageResult& result) { out(game::FormatStageLine(result)); };
  const long budget = kFramesPerStageBudget * stages;
  for (long frame = 0; frame < budget && !bot.Done(); ++frame) {
    runtime.Step(kFrameSeconds);
    if (afterFrame) afterFrame();
  }
  if (bot.Done()) return 0;
  engine::Log::Error("Autoplay:: played " + std::to_string(bot.Results().size()) + " of " + std::to_string(stages) +
                     " stages before the frame budget ran out");
  return 1;
}

// The "screenshot" command: saves the last drawn frame as a PNG (offscreen runs only).
void AddScreenshotCommand(AutomationDriver& driver, engine::Platform& platform) {
  driver.AddCommand("screenshot", {{ArgumentRule::Of("path", ArgumentRule::Kind::Text)}},
                    [&platform](const ScriptCommand& command, AutomationDriver& d) -> AutomationDriver::Waiter {
                      const std::string path = command.args.at("path").get<std::string>();
                      if (!engine::SaveScreenshot(platform, path)) {
                        d.Error(command.line, std::string("no picture to save on the ") + platform.Name() + " target");
                        return [] { return true; };
                      }
                      d.Emit({{"line", command.line}, {"screenshot", path}});
                      return [] { return true; };
                    });
}

// What a run keeps alive, in the order it was made. In the browser a script outlives
// RunAutomation: the page owns the loop.
struct AutomationRun {
  explicit AutomationRun(std::unique_ptr<engine::Platform> opened) : platform(std::move(opened)) {}
  std::unique_ptr<engine::Platform> platform;
  engine::Runtime runtime;
  // Heard from before the first frame, so the first stage request is not missed.
  game::StageFlowWatch watch;
  game::content::LaunchedGame game;
};

#ifdef __EMSCRIPTEN__
// A script in the page: one frame per animation frame, its lines on the console; the page hears
// how it ended.
struct BrowserScript {
  std::unique_ptr<AutomationRun> run;
  engine::File file;
  std::unique_ptr<AutomationDriver> driver;
};

// Never returns: the browser's loop takes over, and the run lives as long as the page.
[[noreturn]] void RunInBrowser(std::unique_ptr<BrowserScript> script) {
  script->driver->Start(ReadLinesFrom(script->file.get()));
  emscripten_set_main_loop_arg(
      [](void* state) {
        auto& running = *static_cast<BrowserScript*>(state);
        if (running.driver->Advance()) return;
        engine::web::MarkScriptEnded(running.driver->Result());
        emscripten_cancel_main_loop();
      },
      script.release(), 0, true);
  std::abort();  // not reached: the loop above unwinds the stack instead of returning
}
#endif

int RunScript(std::unique_ptr<AutomationRun>& run, const AutomationOptions& options, const LineWriter& out,
              const LineReader& in, const engine::Function<void()>& afterFrame) {
  AutomationDriver::Options driverOptions;
  driverOptions.stopOnError = !options.keepGoing;
  driverOptions.frameSeconds = kFrameSeconds;
  driverOptions.screenSize = [] {
    return engine::Vector2(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
  };
  driverOptions.afterFrame = afterFrame;
  auto driver = std::make_unique<AutomationDriver>(run->runtime, out, driverOptions);
  AddGameCommands(*driver, run->runtime, run->watch);
  AddServiceCommands(*driver, run->runtime, run->game);
  AddScreenshotCommand(*driver, *run->platform);
  if (options.script == "-") return driver->Run(in);
  engine::File file(std::fopen(options.script.c_str(), "r"));
  if (!file) {
    engine::Log::Error("Automation:: cannot read the script " + options.script);
    return 1;
  }
#ifdef __EMSCRIPTEN__
  if (run->platform->OwnsTheLoop())
    RunInBrowser(std::make_unique<BrowserScript>(BrowserScript{std::move(run), std::move(file), std::move(driver)}));
#endif
  return driver->Run(ReadLinesFrom(file.get()));
}

// The skill's own fields and ranges are the game's, so its reader checks them.
CommandArguments AutoplayArguments() {
  ArgumentRule skill = ArgumentRule::Of("skill", ArgumentRule::Kind::Object, json());
  skill.check = [](const json& value) {
    std::string error;
    game::ReadAutoplaySkill(value, error);
    return error;
  };
  return {{ArgumentRule::Whole("stages", 1, kMaxAutoplayStages, 1), skill,
           ArgumentRule::Of("background", ArgumentRule::Kind::Flag, false)}};
}

// The "autoplay" command: plays its stages, writing one line per stage, then hands the finger back.
// The bot joins the main scene: during the start-up it waits for it.
AutomationDriver::Waiter AutoplayCommand(const ScriptCommand& command, AutomationDriver& driver,
                                         engine::Runtime& runtime) {
  std::string error;
  const game::AutoplaySkill skill = game::ReadAutoplaySkill(command.args.at("skill"), error).value();
  const int stages = command.args.at("stages").get<int>();
  const int line = command.line;
  // In the background the bot plays on while the script's next lines run (to watch or capture it).
  const bool background = command.args.at("background").get<bool>();
  auto bot = std::make_shared<game::AutoplayBot*>(nullptr);
  return [bot, background, stages, skill, line, &driver, &runtime] {
    if (*bot == nullptr) {
      if (runtime.ActiveScene() != game::content::kMainScene) return false;
      *bot = &AddBot(runtime, stages, skill);
      (*bot)->onStageFinished = [&driver, line](const game::AutoplayStageResult& result) {
        driver.Emit({{"line", line}, {"autoplay", game::ToJson(result)}});
      };
    }
    if (background) return true;
    if (!(*bot)->Done()) return false;
    runtime.Destroy((*bot)->gameObject());
    return true;
  };
}

// The start and continue shortcuts act once the main scene is up and has requested its stage:
// before that, the request would take back an earlier start.
AutomationDriver::CommandHandler StageFlowShortcut(void (*request)(), const game::StageFlowWatch& watch) {
  return [request, &watch](const ScriptCommand&, AutomationDriver&) -> AutomationDriver::Waiter {
    return [request, &watch] {
      if (watch.Phase() == game::StagePhase::Unknown) return false;
      request();
      return true;
    };
  };
}

// The "audio" query: where sound goes and what the journal heard last, for a script that wants to
// know what plays without tracing every voice.
constexpr std::size_t kRecentVoices = 16;
json AudioAnswer() {
  const char* output = engine::AudioDevice::IsLoopback()  ? "loopback"
                       : engine::AudioDevice::IsAudible() ? "device"
                                                          : "silent";
  json recent = json::array();
  const auto records = engine::AudioJournal::Records();
  for (std::size_t i = records.size() > kRecentVoices ? records.size() - kRecentVoices : 0; i < records.size(); ++i)
    recent.push_back(json::parse(engine::TraceValue(records[i])));
  return {{"output", output},
          {"live_voices", engine::AudioDevice::LiveVoices()},
          {"records", engine::AudioJournal::TotalAdded()},
          {"recent", std::move(recent)}};
}

}  // namespace

void AddGameCommands(AutomationDriver& driver, engine::Runtime& runtime, const game::StageFlowWatch& watch) {
  for (game::GameQuery& query : game::GameQueries(runtime, watch)) {
    CommandArguments rules;  // "settings" is the one query that reads an argument
    if (query.name == "settings") rules.args = {ArgumentRule::Of("key", ArgumentRule::Kind::Text)};
    driver.AddQuery(query.name, std::move(query.answer), std::move(rules));
  }
  driver.AddQuery("audio", [](const json&) { return AudioAnswer(); });
  driver.AddCommand("autoplay", AutoplayArguments(), [&runtime](const ScriptCommand& command, AutomationDriver& d) {
    return AutoplayCommand(command, d, runtime);
  });
  driver.AddCommand("start_stage", {}, StageFlowShortcut(game::RequestStageStart, watch));
  driver.AddCommand("next_stage", {}, StageFlowShortcut(game::RequestNextStage, watch));
}

int RunAutomation(const AutomationOptions& options, engine::Backend backend, const LineWriter& out,
                  const LineReader& in) {
  std::unique_ptr<engine::Platform> platform = engine::CreatePlatform(backend);
  if (!platform->Open(options.platform)) {
    engine::Log::Error(std::string("Automation:: the ") + engine::BackendName(backend) + " target could not open");
    return 1;
  }
  engine::Input::Reset();
  platform->Target();  // the screen size the tools steer by
  if (options.seed) engine::Random::InitState(*options.seed);

  auto run = std::make_unique<AutomationRun>(std::move(platform));
  try {
    run->game = game::content::LaunchGame(run->runtime, {options.sdk, options.dataFolder});
  } catch (const game::ConfigError& error) {
    engine::Log::Error(std::string("Automation:: ") + error.what());
    return 1;
  }
  engine::Function<void()> afterFrame = FrameRenderer(*run->platform, run->runtime, backend);
  if (options.afterEveryFrame)
    afterFrame = [render = std::move(afterFrame), also = options.afterEveryFrame] {
      if (render) render();
      also();
    };
  if (options.autoplayStages > 0) return RunAutoplay(run->runtime, options.autoplayStages, out, afterFrame);
  return RunScript(run, options, out, in, afterFrame);
}

}  // namespace app
