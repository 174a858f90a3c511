// The whole game headless at its heaviest plaque stage: every tooth that takes part carries plaque
// (assets/stages/bench_all_plaque.json), and the autoplay bot plays it from the first frame to the
// finish through the same Input a finger feeds. Reported per played stage: simulated seconds per
// wall second, CPU time per frame (median, 99th percentile and worst, with and without the frame
// that builds the stage) and the process's peak memory. Besides: the heap blocks a steady stretch of
// that play takes per frame (SMILE_ALLOC_TRACE=1 prints where each comes from, see alloc_counter.h),
// and the time and blocks of the frames that build and start a stage, also right after a played one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/automation/autoplay_bot.h"
#include "game/automation/stage_flow_watch.h"
#include "game/base/config_reader.h"
#include "game/content/main_scene.h"
#include "game/issues/plaque/decay_fragment.h"
#include "game/stages/stages_controller.h"
#include "game/ui/continue_button.h"
#include "game/ui/start_game_button.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
constexpr int kMaxFrames = 60 * 60 * 10;  // ten minutes of game time: far more than the stage needs

// The game's assets with a stage list that holds only the bench stage (or another one named).
class BenchAssets {
 public:
  explicit BenchAssets(const std::string& stage = "stages/bench_all_plaque")
      : _root(fs::temp_directory_path() / "smile-game-bench" / "assets") {
    fs::remove_all(_root.parent_path());
    fs::create_directories(_root);
    fs::copy(SMILE_ASSETS_DIR, _root, fs::copy_options::recursive);
    std::ofstream(_root / "stages" / "stages_installer.json") << R"({"stages_control": [")" << stage << R"("]})";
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

// The game as the headless target runs it, on a first launch (which plays the first stage at once)
// or a later one (which waits on the start screen), with the autoplay bot at the controls.
class HeadlessGame {
 public:
  HeadlessGame(const BenchAssets& assets, bool firstLaunch) : _binding(engine::SettingsStore::Bind(_store)) {
    if (!firstLaunch) _store.SetInt(game::StagesController::kFtueKey, 0);
    engine::Input::Reset();
    engine::Random::InitState(7);
    _runtime = std::make_unique<engine::Runtime>();
    _loader = std::make_unique<game::AssetLoader>(assets.Root());
    game::content::RegisterMainScene(*_runtime, *_loader);
    _runtime->LoadScene(game::content::kMainScene);
    bot = &_runtime->CreateObject("Autoplay").AddComponent<game::AutoplayBot>();
  }

  engine::Runtime& runtime() { return *_runtime; }
  // The CPU time of one frame, in milliseconds.
  double TimedStep() {
    const double before = ThreadCpuMilliseconds();
    _runtime->Step(kFrame);
    return ThreadCpuMilliseconds() - before;
  }

  game::AutoplayBot* bot = nullptr;

 private:
  engine::SettingsStore _store;
  const engine::SettingsStore::Binding _binding;
  std::unique_ptr<engine::Runtime> _runtime;
  std::unique_ptr<game::AssetLoader> _loader;
};

// One first launch of the game, played by the bot until the stage ends.
StageRun PlayBenchStage(const BenchAssets& assets) {
  HeadlessGame game(assets, true);
  StageRun run;
  run.frameMs.reserve(kMaxFrames);
  const auto wallStart = std::chrono::steady_clock::now();
  for (int frame = 0; frame < kMaxFrames && !game.bot->Done(); ++frame) run.frameMs.push_back(game.TimedStep());
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const auto& results = game.bot->Results();
  run.finished = game.bot->Done() && results[0].outcome == game::StageOutcome::Success;
  if (!results.empty()) run.fragments = results[0].fragmentsKnockedOff;
  return run;
}

// Plays the one stage of `assets` three times and reports the figures above.
void WholeGameStage(benchmark::State& state, const BenchAssets& assets) {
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

void BM_WholeGameAllPlaqueStage(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(540, 960);  // the headless target's screen
  WholeGameStage(state, BenchAssets());
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_WholeGameAllPlaqueStage)->Unit(benchmark::kMillisecond)->Iterations(3);

// The stage that mixes plaque, cavities, braces and shaping, every tool in turn.
void BM_WholeGameMixedStage(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(540, 960);
  WholeGameStage(state, BenchAssets("stages/mixed_studio"));
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_WholeGameMixedStage)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Steady play: the heap blocks a frame takes once the bot is well into the stage

constexpr double kWarmUpSeconds = 2;  // of play after the first fragment comes off
constexpr int kSteadyFrames = 300;
constexpr int kLeastKnockedOff = 10;     // fragments knocked off inside the stretch
constexpr std::size_t kLeastParked = 5;  // fragments that flew down to the parking height in it

void BM_SteadyPlayAllocations(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(540, 960);
  const BenchAssets assets;
  bench::Allocations total;
  int framesCounted = 0, framesThatAllocated = 0, offInStretch = 0;
  std::uint64_t worstFrameBlocks = 0;
  std::size_t parkedInStretch = 0;
  for (auto _ : state) {
    HeadlessGame game(assets, true);
    const game::StageFlowWatch watch;
    int fragmentsOff = 0;
    engine::Subscriptions subscriptions;
    subscriptions += game::DecayFragment::Removed.Subscribe([&fragmentsOff] { ++fragmentsOff; });
    for (int frame = 0; frame < kMaxFrames && fragmentsOff == 0; ++frame) game.runtime().Step(kFrame);
    for (int warm = 0; warm < static_cast<int>(kWarmUpSeconds / kFrame); ++warm) game.runtime().Step(kFrame);
    const int offBefore = fragmentsOff;
    const engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(game.runtime());
    std::size_t simulated = physics.SimulatedBodyCount();
    for (int counted = 0; counted < kSteadyFrames; ++counted) {
      const bench::AllocationScope scope(true);
      game.runtime().Step(kFrame);
      const bench::Allocations taken = scope.Read();
      // Fewer bodies under physics than a frame ago: fragments fell past the parking height and
      // stopped (a lower bound, as knock-offs in the same frame add bodies).
      const std::size_t now = physics.SimulatedBodyCount();
      if (now < simulated) parkedInStretch += simulated - now;
      simulated = now;
      total.blocks += taken.blocks;
      total.bytes += taken.bytes;
      worstFrameBlocks = std::max(worstFrameBlocks, taken.blocks);
      if (taken.blocks > 0) ++framesThatAllocated;
      ++framesCounted;
    }
    offInStretch = fragmentsOff - offBefore;
    // Steady play here means the drill at work: fragments knocked off inside the stretch, some
    // flying all the way down and parking in it, and the stage still running at its end.
    if (watch.Phase() != game::StagePhase::Started || offInStretch < kLeastKnockedOff ||
        parkedInStretch < kLeastParked) {
      state.SkipWithError("the stretch was not steady play: the stage ended or too little came off and fell");
      break;
    }
  }
  engine::Log::SetEcho(true);
  if (framesCounted == 0) return;
  const auto frames = static_cast<double>(framesCounted);
  state.counters["allocs_per_frame"] = static_cast<double>(total.blocks) / frames;
  state.counters["bytes_per_frame"] = static_cast<double>(total.bytes) / frames;
  state.counters["worst_frame_allocs"] = static_cast<double>(worstFrameBlocks);
  state.counters["frames_that_allocated"] = framesThatAllocated;
  state.counters["fragments_off_in_stretch"] = offInStretch;
  state.counters["fragments_parked_in_stretch"] = static_cast<double>(parkedInStretch);
}
BENCHMARK(BM_SteadyPlayAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every frame of the mixed stage's play after the one that builds it, tool swaps between the kinds
// included: the heap blocks each takes.
void BM_MixedStagePlayAllocations(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(540, 960);
  const BenchAssets assets("stages/mixed_studio");
  std::vector<double> blocks;
  for (auto _ : state) {
    HeadlessGame game(assets, true);
    game.runtime().Step(kFrame);  // builds and starts the stage
    for (int frame = 0; frame < kMaxFrames && !game.bot->Done(); ++frame) {
      const bench::AllocationScope scope;
      game.runtime().Step(kFrame);
      blocks.push_back(static_cast<double>(scope.Read().blocks));
    }
    if (!game.bot->Done() || game.bot->Results()[0].outcome != game::StageOutcome::Success) {
      state.SkipWithError("the bot did not clear the mixed stage");
      break;
    }
  }
  engine::Log::SetEcho(true);
  if (blocks.empty()) return;
  state.counters["frames"] = static_cast<double>(blocks.size());
  state.counters["allocs_per_frame_median"] = Percentile(blocks, 0.5);
  state.counters["allocs_per_frame_p99"] = Percentile(blocks, 0.99);
  state.counters["frames_that_allocated"] =
      static_cast<double>(std::count_if(blocks.begin(), blocks.end(), [](double b) { return b > 0; }));
}
BENCHMARK(BM_MixedStagePlayAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- The frame that builds a stage and the one that starts it: the stage is requested and started
// again and again, as the continue and start buttons do

constexpr int kStageBuilds = 20;
// Frames after each request and start in which their leftovers go (the old client walks off).
constexpr int kSettleFrames = 60;

// Raises a button's channel from inside the next frame, as the button does.
class ButtonPresser : public engine::Component {
 public:
  engine::Channel<>* pending = nullptr;
  void Update() override {
    if (pending != nullptr) std::exchange(pending, nullptr)->Raise();
  }
};

struct TimedFrame {
  double ms = 0;
  std::uint64_t blocks = 0;
};

// Presses `button` through the presser and times the frame that answers it.
TimedFrame Press(HeadlessGame& game, ButtonPresser& presser, engine::Channel<>& button) {
  presser.pending = &button;
  const bench::AllocationScope scope;
  const double ms = game.TimedStep();
  return TimedFrame{ms, scope.Read().blocks};
}

void BM_StageBuildingFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(540, 960);
  const BenchAssets assets;
  std::vector<double> buildMs, buildBlocks, startMs, otherMs;
  for (auto _ : state) {
    HeadlessGame game(assets, false);  // a returning player: the stage waits on the start screen
    game.bot->stagesToPlay = 0;        // the bot watches and keeps its finger off
    auto& presser = game.runtime().CreateObject("ButtonPresser").AddComponent<ButtonPresser>();
    auto press = [&](engine::Channel<>& button) { return Press(game, presser, button); };
    auto settle = [&] {
      for (int frame = 0; frame < kSettleFrames; ++frame) otherMs.push_back(game.TimedStep());
    };
    settle();
    for (int build = 0; build < kStageBuilds; ++build) {
      const TimedFrame built = press(game::ContinueButton::RequestNextStage);
      buildMs.push_back(built.ms);
      buildBlocks.push_back(static_cast<double>(built.blocks));
      settle();
      startMs.push_back(press(game::StartGameButton::RequestGameStart).ms);
      settle();
    }
  }
  engine::Log::SetEcho(true);
  state.counters["build_frame_ms_median"] = Percentile(buildMs, 0.5);
  state.counters["build_frame_ms_worst"] = *std::max_element(buildMs.begin(), buildMs.end());
  state.counters["build_frame_allocs"] = Percentile(buildBlocks, 0.5);
  state.counters["start_frame_ms_median"] = Percentile(startMs, 0.5);
  state.counters["start_frame_ms_worst"] = *std::max_element(startMs.begin(), startMs.end());
  state.counters["other_frame_ms_worst"] = *std::max_element(otherMs.begin(), otherMs.end());
}
BENCHMARK(BM_StageBuildingFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same frame right after the bot cleared the bench stage: the old teeth go with every fragment
// knocked off and parked, and the next stage is built in their place.
void BM_StageBuildingFrameAfterPlay(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(540, 960);
  const BenchAssets assets;
  std::vector<double> buildMs, buildBlocks;
  for (auto _ : state) {
    HeadlessGame game(assets, true);
    for (int frame = 0; frame < kMaxFrames && !game.bot->Done(); ++frame) game.runtime().Step(kFrame);
    if (!game.bot->Done()) {
      state.SkipWithError("the bot did not finish the bench stage");
      break;
    }
    auto& presser = game.runtime().CreateObject("ButtonPresser").AddComponent<ButtonPresser>();
    const TimedFrame built = Press(game, presser, game::ContinueButton::RequestNextStage);
    buildMs.push_back(built.ms);
    buildBlocks.push_back(static_cast<double>(built.blocks));
  }
  engine::Log::SetEcho(true);
  if (buildMs.empty()) return;
  state.counters["build_frame_ms_median"] = Percentile(buildMs, 0.5);
  state.counters["build_frame_ms_worst"] = *std::max_element(buildMs.begin(), buildMs.end());
  state.counters["build_frame_allocs"] = Percentile(buildBlocks, 0.5);
}
BENCHMARK(BM_StageBuildingFrameAfterPlay)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
