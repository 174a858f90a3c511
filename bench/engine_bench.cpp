// The engine's own overhead: raising a channel with many listeners, and a frame of many components
// that do nothing per frame (they must cost next to nothing) or only a trivial Update.
#include <benchmark/benchmark.h>

#include "engine/core/channel.h"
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

}  // namespace
