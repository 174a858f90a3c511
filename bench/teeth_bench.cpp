// One stage's teeth: the template copy of all 28 teeth, each with every view of every issue kind
// (healthy, plaque crust, cavity with its pieces, braces with ghost, bracket and wires, shaping,
// and the rest), as the teeth controller makes at every stage request. Reported: CPU time and heap
// blocks of the copy with its wake, and of showing every view of every tooth in the mouth, which
// lays the heavy views (plaque crumbs, shaping pieces) that a stage only lays for the teeth that
// show them.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/base/config_reader.h"
#include "game/config/braces_config.h"
#include "game/config/decay_config.h"
#include "game/config/features_list_config.h"
#include "game/config/hole_config.h"
#include "game/config/sharpening_config.h"
#include "game/content/teeth_content.h"
#include "game/teeth/teeth.h"
#include "game/teeth/tooth.h"

namespace {

// A runtime with the shipped tunings of every issue kind and the teeth template registered.
class TeethRuntime {
 public:
  TeethRuntime() : _binding(engine::SettingsStore::Bind(_store)) {
    engine::Random::InitState(3);
    game::AssetLoader loader;
    auto& container = runtime.container();
    container.BindInstance(loader.Load<game::DecayInstaller>(game::DecayInstaller::kAsset).configControl);
    container.BindInstance(std::make_shared<game::FeaturesListConfig>());
    container.BindInstance(loader.Load<game::HoleInstaller>(game::HoleInstaller::kAsset).configControl);
    container.BindInstance(loader.Load<game::SharpeningInstaller>(game::SharpeningInstaller::kAsset).config);
    container.BindInstance(loader.Load<game::BracesInstaller>(game::BracesInstaller::kAsset).config);
    game::content::RegisterTeethTemplate(runtime);
  }
  engine::Runtime runtime;

 private:
  engine::SettingsStore _store;
  const engine::SettingsStore::Binding _binding;
};

void BM_TeethStageBuild(benchmark::State& state) {
  engine::Log::SetEcho(false);
  TeethRuntime teeth;
  std::uint64_t blocks = 0;
  for (auto _ : state) {
    const bench::AllocationScope scope;
    engine::GameObject& copy = teeth.runtime.Instantiate(game::content::kTeethTemplate);
    blocks += scope.Read().blocks;
    state.PauseTiming();
    teeth.runtime.DestroyImmediate(copy);
    state.ResumeTiming();
  }
  engine::Log::SetEcho(true);
  state.counters["teeth"] = 28;
  state.counters["allocs_per_build"] = static_cast<double>(blocks) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TeethStageBuild)->Unit(benchmark::kMillisecond);

// Every view of every tooth shown in the mouth (off the template's root), so every heavy view is laid.
void BM_TeethEveryViewShown(benchmark::State& state) {
  engine::Log::SetEcho(false);
  TeethRuntime teeth;
  int views = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject& copy = teeth.runtime.Instantiate(game::content::kTeethTemplate);
    engine::GameObject& mouth = teeth.runtime.CreateObject("Mouth");
    game::Teeth& set = *copy.GetComponent<game::Teeth>();
    state.ResumeTiming();
    for (engine::Transform* quadrant : {set.topRight, set.topLeft, set.botLeft, set.botRight})
      quadrant->SetParent(&mouth.transform(), false);
    views = 0;
    for (game::Tooth* tooth : mouth.GetComponentsInChildren<game::Tooth>(true))
      for (engine::GameObject* view : tooth->issueObjects) {
        view->SetActive(true);
        ++views;
      }
    state.PauseTiming();
    teeth.runtime.DestroyImmediate(copy);
    teeth.runtime.DestroyImmediate(mouth);
    state.ResumeTiming();
  }
  engine::Log::SetEcho(true);
  state.counters["views"] = views;
}
BENCHMARK(BM_TeethEveryViewShown)->Unit(benchmark::kMillisecond);

}  // namespace
