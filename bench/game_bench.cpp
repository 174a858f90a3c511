// The whole game headless at its heaviest plaque stage: every tooth that takes part carries plaque
// (assets/stages/bench_all_plaque.json), and the autoplay bot plays it from the first frame to the
// finish through the same Input a finger feeds. Reported per played stage: simulated seconds per
// wall second, CPU time per frame (median, 99th percentile and worst, with and without the frame
// that builds the stage) and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/automation/autoplay_bot.h"
#include "game/base/config_reader.h"
#include "game/content/main_scene.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
constexpr int kMaxFrames = 60 * 60 * 10;  // ten minutes of game time: far more than the stage needs

// The game's assets with a stage list that holds only the bench stage.
class BenchAssets {
 public:
  BenchAssets() : _root(fs::temp_directory_path() / "smile-game-bench" / "assets") {
    fs::remove_all(_root.parent_path());
    fs::create_directories(_root);
    fs::copy(SMILE_ASSETS_DIR, _root, fs::copy_options::recursive);
    std::ofstream(_root / "stages" / "stages_installer.json") << R"({"stages_control": ["stages/bench_all_plaque"]})";
  }
  ~BenchAssets() { fs::remove_all(_root.parent_path()); }
  const fs::path& Root() const { return _root; }

 private:
  fs::path _root;
};

double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

struct StageRun {
  std::vector<double> frameMs;  // CPU time of every frame, the first (which builds the stage) included
  double wallSeconds = 0;
  bool finished = false;
  int fragments = 0;
};

// One first launch of the game, played by the bot until the stage ends.
StageRun PlayBenchStage(const BenchAssets& assets) {
  engine::SettingsStore store;
  const engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  engine::Input::Reset();
  engine::Random::InitState(7);
  engine::Runtime runtime;
  game::AssetLoader loader(assets.Root());
  game::content::RegisterMainScene(runtime, loader);
  runtime.LoadScene(game::content::kMainScene);
  auto& bot = runtime.CreateObject("Autoplay").AddComponent<game::AutoplayBot>();

  StageRun run;
  run.frameMs.reserve(kMaxFrames);
  const auto wallStart = std::chrono::steady_clock::now();
  for (int frame = 0; frame < kMaxFrames && !bot.Done(); ++frame) {
    const double before = ThreadCpuMilliseconds();
    runtime.Step(kFrame);
    run.frameMs.push_back(ThreadCpuMilliseconds() - before);
  }
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  run.finished = bot.Done() && bot.Results()[0].outcome == game::StageOutcome::Success;
  if (!bot.Results().empty()) run.fragments = bot.Results()[0].fragmentsKnockedOff;
  return run;
}

void BM_WholeGameAllPlaqueStage(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(540, 960);  // the headless target's screen
  const BenchAssets assets;
  std::vector<double> frames, playFrames;
  double simulated = 0, wall = 0;
  int fragments = 0;
  for (auto _ : state) {
    const StageRun run = PlayBenchStage(assets);
    if (!run.finished) {
      state.SkipWithError("the bot did not clear the bench stage");
      break;
    }
    frames.insert(frames.end(), run.frameMs.begin(), run.frameMs.end());
    playFrames.insert(playFrames.end(), run.frameMs.begin() + 1, run.frameMs.end());
    simulated += static_cast<double>(run.frameMs.size()) * kFrame;
    wall += run.wallSeconds;
    fragments = run.fragments;
  }
  engine::Log::SetEcho(true);
  if (frames.empty()) return;
  state.counters["game_s_per_stage"] = simulated / static_cast<double>(state.iterations());
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["frame_ms_median"] = Percentile(frames, 0.5);
  state.counters["frame_ms_p99"] = Percentile(frames, 0.99);
  state.counters["frame_ms_worst"] = *std::max_element(frames.begin(), frames.end());
  state.counters["play_frame_ms_worst"] = *std::max_element(playFrames.begin(), playFrames.end());
  state.counters["fragments_off"] = fragments;
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_WholeGameAllPlaqueStage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
