// The platform loop end to end, as the app runs it: resident memory over a long offscreen run
// (what a recording costs; flat means the growth counter stays near zero) and the time from
// nothing to the game's first frame on the headless and offscreen targets.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/app_loop.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "game/content/startup_scene.h"

namespace {

using namespace engine;

// Resident memory now, from /proc (getrusage only knows the peak).
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kilobytes
  return 0;
}

double ProcessCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BuildLitBoxes(Runtime& runtime) {
  GameObject& eye = runtime.CreateObject("camera");
  eye.transform().SetPosition({0, 0, -6});
  eye.AddComponent<Camera>().backgroundColor = Color::Hex("#f7e3ef");
  runtime.CreateObject("key light").AddComponent<Light>();
  for (int i = 0; i < 12; ++i) {
    GameObject& box = runtime.CreateObject("box");
    box.transform().SetPosition({static_cast<float>(i % 4) - 1.5f, static_cast<float>(i / 4) - 1, 0});
    box.AddComponent<MeshRenderer>(meshes::Box({0.6f, 0.6f, 0.6f}), MakeLitMaterial("box", Color::Hex("#7ed957")));
  }
}

// Argument: frames. Growth is measured from the tenth frame, once every texture and buffer exists.
void BM_OffscreenResidentMemoryOverFrames(benchmark::State& state) {
  constexpr int kWarmFrames = 10;
  Log::SetEcho(false);
  double growth = 0, resident = 0;
  for (auto _ : state) {
    RunOptions options;
    options.backend = Backend::Offscreen;
    options.frames = static_cast<int>(state.range(0));
    int frame = 0;
    double warm = 0;
    options.fillOverlay = [&](Runtime&, DrawList2D& overlay) {
      const Vector2 corners[4] = {{20, 20}, {200, 20}, {200, 120}, {20, 120}}, uvs[4] = {};
      overlay.AddQuad(nullptr, corners, uvs, {1, 1, 1, 0.9f});
      // Called before the frame draws: the reading at frame N counts what N - 1 frames left behind.
      if (++frame == kWarmFrames) warm = ResidentMegabytes();
      if (frame == options.frames) resident = ResidentMegabytes();
    };
    if (RunApplication(options, BuildLitBoxes) != 0) {
      state.SkipWithError("no OpenGL ES 3 context on the offscreen driver");
      break;
    }
    growth = resident - warm;
  }
  Log::SetEcho(true);
  state.counters["rss_growth_MB"] = growth;
  state.counters["rss_MB"] = resident;
}
BENCHMARK(BM_OffscreenResidentMemoryOverFrames)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Argument: 0 = headless, 1 = offscreen. The game's own assets, a fresh settings store, one frame.
// Sprites baked by an earlier start in the same process are reused, as in a process that starts
// the game twice; the first start of the process is also reported on its own.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  const Backend backend = state.range(0) == 0 ? Backend::Headless : Backend::Offscreen;
  Log::SetEcho(false);
  double firstWallMs = 0, firstCpuMs = 0, cpuMs = 0;
  for (auto _ : state) {
    SettingsStore store;
    const SettingsStore::Binding binding = SettingsStore::Bind(store);
    RunOptions options;
    options.backend = backend;
    options.frames = 1;
    options.fillOverlay = [](Runtime& runtime, DrawList2D& overlay) { ui::DrawCanvases(runtime, overlay); };
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuMilliseconds();
    if (RunApplication(options, [](Runtime& runtime) { game::content::LaunchGame(runtime, {}); }) != 0) {
      state.SkipWithError("the game did not start on this target");
      break;
    }
    const double cpu = ProcessCpuMilliseconds() - cpuStart;
    cpuMs += cpu;
    if (firstWallMs == 0) {
      firstWallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
      firstCpuMs = cpu;
    }
  }
  Log::SetEcho(true);
  state.counters["process_cpu_ms"] =
      cpuMs / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["first_wall_ms"] = firstWallMs;
  state.counters["first_process_cpu_ms"] = firstCpuMs;
}
BENCHMARK(BM_StartUpToFirstFrame)->Arg(0)->Arg(1)->ArgName("offscreen")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
