// The engine's own overhead: raising a channel with many listeners, a frame of many components
// that do nothing per frame (they must cost next to nothing) or only a trivial Update, tearing down
// a stage's worth of objects, and looking components up by class.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/channel.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace {

void BM_ChannelRaise(benchmark::State& state) {
  engine::Channel<int> channel{"Bench.Raise"};
  std::vector<engine::Subscription> subscriptions;
  int sum = 0;
  for (int i = 0; i < state.range(0); ++i) subscriptions.push_back(channel.Subscribe([&sum](int v) { sum += v; }));
  for (auto _ : state) {
    channel.Raise(1);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChannelRaise)->Arg(1)->Arg(100)->Arg(10000);

void BM_ChannelSubscribeAndDropAll(benchmark::State& state) {
  engine::Channel<> channel{"Bench.Churn"};
  for (auto _ : state) {
    std::vector<engine::Subscription> subscriptions;
    subscriptions.reserve(static_cast<std::size_t>(state.range(0)));
    for (int i = 0; i < state.range(0); ++i) subscriptions.push_back(channel.Subscribe([] {}));
    subscriptions.clear();  // front to back, as a scene teardown does
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChannelSubscribeAndDropAll)->Arg(3000);

struct Idle : engine::Component {};
struct Ticking : engine::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

template <typename T>
void BM_FrameOfComponents(benchmark::State& state) {
  engine::Runtime runtime;
  for (int i = 0; i < state.range(0); ++i) runtime.CreateObject("c").AddComponent<T>();
  runtime.Step(1.0f / 60);
  for (auto _ : state) runtime.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(BM_FrameOfComponents, Idle)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameOfComponents, Ticking)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A fragment as a stage builds it: drawn, kinematic, with a collider and a waiting timed sequence.
struct Waiting : engine::Component {
  engine::Routine Wait() {
    co_await engine::Until{[] { return false; }};
  }
  void Start() override { StartCoroutine(Wait()); }
};

// Returns the teeth that carry them, a hundred each.
std::vector<engine::GameObject*> BuildFragments(engine::Runtime& runtime, int count,
                                                const std::shared_ptr<engine::Mesh>& mesh) {
  constexpr int kPerParent = 100;
  std::vector<engine::GameObject*> teeth;
  for (int i = 0; i < count; ++i) {
    if (i % kPerParent == 0) teeth.push_back(&runtime.CreateObject("tooth"));
    engine::GameObject* parent = teeth.back();
    engine::GameObject& fragment = runtime.CreateObject("fragment", &parent->transform());
    fragment.transform().SetLocalPosition({static_cast<float>(i % 10), static_cast<float>(i / 10 % 10), 0});
    fragment.AddComponent<engine::MeshRenderer>(mesh, nullptr);
    fragment.AddComponent<engine::Rigidbody>().SetKinematic(true);
    fragment.AddComponent<engine::SphereCollider>(0.1f);
    fragment.AddComponent<Waiting>();
  }
  return teeth;
}

// The frame that destroys every object of a stage: hooks, render lists, physics and sequences.
void BM_SceneTeardown(benchmark::State& state) {
  const auto mesh = engine::meshes::Box({0.1f, 0.1f, 0.1f});
  for (auto _ : state) {
    state.PauseTiming();
    auto runtime = std::make_unique<engine::Runtime>();
    const auto teeth = BuildFragments(*runtime, static_cast<int>(state.range(0)), mesh);
    runtime->Step(1.0f / 30);  // starts, a physics step
    state.ResumeTiming();
    for (engine::GameObject* tooth : teeth) runtime->Destroy(*tooth);
    runtime->Step(1.0f / 60);
    state.PauseTiming();
    runtime.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneTeardown)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// GetComponent on an object of six components: its own class, a base class, and a miss.
void BM_GetComponent(benchmark::State& state) {
  engine::Runtime runtime;
  engine::GameObject& object = runtime.CreateObject("fragment");
  object.AddComponent<Idle>();
  object.AddComponent<Ticking>();
  object.AddComponent<engine::MeshRenderer>();
  object.AddComponent<engine::Rigidbody>().SetKinematic(true);
  object.AddComponent<engine::SphereCollider>(0.1f);
  object.AddComponent<Waiting>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(object.GetComponent<engine::SphereCollider>());
    benchmark::DoNotOptimize(object.GetComponent<engine::Collider>());
    benchmark::DoNotOptimize(object.GetComponent<engine::BoxCollider>());
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_GetComponent);

}  // namespace
