// The physics step at the heaviest stage: 3,000 kinematic fragment spheres on 30 teeth that ride two
// moving jaws, and the tool's capsule trigger sweeping through them; plus 1,000 ray casts into it,
// and what an empty world takes to set up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace {

using namespace engine;

constexpr int kTeeth = 30;
constexpr int kFragmentsPerTooth = 100;  // a 5 x 5 x 4 block of touching spheres
constexpr float kFragmentRadius = 0.025f;
constexpr float kSpacing = 0.04f;
constexpr float kStep = 0.02f;

// What a fragment component costs per contact step at least: it notices.
struct Wear : Component {
  int steps = 0;
  void OnTriggerStay(Collider&) override { ++steps; }
};

struct Mouth {
  Runtime runtime;
  Transform* jaws[2] = {};
  Transform* tool = nullptr;
  CapsuleCollider* capsule = nullptr;
  PhysicsWorld* world = nullptr;
  float time = 0;

  explicit Mouth(float toolRadius) {
    Layers::Reset();
    Layers::SetCollision(Layers::kFragments, Layers::kFragments, false);
    for (int jaw = 0; jaw < 2; ++jaw) {
      jaws[jaw] = &runtime.CreateObject(jaw == 0 ? "top jaw" : "bottom jaw").transform();
      jaws[jaw]->SetLocalPosition({0, jaw == 0 ? 0.3f : -0.3f, 0});
      for (int t = 0; t < kTeeth / 2; ++t) {
        GameObject& tooth = runtime.CreateObject("tooth", jaws[jaw]);
        const float angle = (static_cast<float>(t) / (kTeeth / 2 - 1) - 0.5f) * 2.4f;  // along an arc
        tooth.transform().SetLocalPosition({1.2f * std::sin(angle), 0, 1.2f * std::cos(angle)});
        tooth.transform().SetLocalRotation(AngleAxis(angle * mathf::Rad2Deg, vec3::up));
        for (int f = 0; f < kFragmentsPerTooth; ++f) {
          GameObject& fragment = runtime.CreateObject("fragment", &tooth.transform());
          fragment.SetLayer(Layers::kFragments);
          fragment.transform().SetLocalPosition(Vector3(static_cast<float>(f % 5) - 2,
                                                        static_cast<float>((f / 5) % 5) - 2,
                                                        static_cast<float>(f / 25) - 1.5f) *
                                                kSpacing);
          fragment.AddComponent<Rigidbody>().SetKinematic(true);
          fragment.AddComponent<SphereCollider>(kFragmentRadius);
          fragment.AddComponent<Wear>();
        }
      }
    }
    GameObject& toolObject = runtime.CreateObject("tool");
    toolObject.SetLayer(Layers::kTool);
    capsule = &toolObject.AddComponent<CapsuleCollider>(toolRadius, 0.3f);
    capsule->SetTrigger(true);
    tool = &toolObject.transform();
    world = runtime.GetModule<PhysicsWorld>();
    Step(true);
  }
  ~Mouth() { Layers::Reset(); }

  // The jaws open and close a little and the tool swings along the top row's arc.
  void Step(bool moving) {
    if (moving) {
      time += kStep;
      jaws[0]->SetLocalRotation(AngleAxis(6 * std::sin(time * 3), vec3::right));
      jaws[1]->SetLocalRotation(AngleAxis(-6 * std::sin(time * 3), vec3::right));
      const float angle = 1.2f * std::sin(time * 0.7f);
      tool->SetPosition({1.2f * std::sin(angle), 0.3f, 1.2f * std::cos(angle)});
    }
    world->FixedStep(kStep);
  }
};

void ReportPairs(benchmark::State& state, double pairs) {
  state.counters["pairs"] = benchmark::Counter(pairs, benchmark::Counter::kAvgIterations);
  // Step time divided by the pairs it handled: an upper bound on the cost of one pair.
  state.counters["s_per_pair"] = benchmark::Counter(pairs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// arg: the tool capsule's radius in thousandths (75 is the tool's, 150 fully grown, 300 oversized)
void BM_PhysicsStepMovingJaws(benchmark::State& state) {
  Mouth mouth(static_cast<float>(state.range(0)) / 1000.0f);
  double pairs = 0;
  for (auto _ : state) {
    mouth.Step(true);
    pairs += static_cast<double>(mouth.world->ContactCount());
  }
  ReportPairs(state, pairs);
  state.counters["colliders"] = static_cast<double>(mouth.world->ColliderCount());
}
BENCHMARK(BM_PhysicsStepMovingJaws)->Arg(75)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

// Nothing moves: the step should cost next to nothing.
void BM_PhysicsStepStill(benchmark::State& state) {
  Mouth mouth(0.15f);
  double pairs = 0;
  for (auto _ : state) {
    mouth.Step(false);
    pairs += static_cast<double>(mouth.world->ContactCount());
  }
  ReportPairs(state, pairs);
}
BENCHMARK(BM_PhysicsStepStill)->Unit(benchmark::kMicrosecond);

// A runtime's physics world made and dropped, as every stage does: the heap it takes up front.
void BM_PhysicsWorldSetUp(benchmark::State& state) {
  double bytes = 0;
  for (auto _ : state) {
    const bench::AllocationScope scope;
    auto world = std::make_unique<PhysicsWorld>();
    benchmark::DoNotOptimize(world.get());
    bytes += static_cast<double>(scope.Read().bytes);
  }
  state.counters["bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsWorldSetUp)->Unit(benchmark::kMicrosecond);

// 1,000 rays from around the mouth toward the teeth, limited to 2 units and the fragments' layer.
void BM_Raycast1000(benchmark::State& state) {
  Mouth mouth(0.075f);
  Random::InitState(7);
  struct RayCase {
    Vector3 origin, direction;
  };
  std::vector<RayCase> rays;
  for (int i = 0; i < 1000; ++i) {
    const float angle = Random::Range(-1.2f, 1.2f);
    const Vector3 target{1.2f * std::sin(angle), Random::Range(-0.4f, 0.4f), 1.2f * std::cos(angle)};
    const Vector3 origin = target * 0.3f + Vector3(0, Random::Range(-0.2f, 0.2f), 0);
    rays.push_back({origin, target - origin});
  }
  const LayerMask mask = Layers::Mask({"Fragments"});
  long hits = 0;
  for (auto _ : state) {
    for (const RayCase& ray : rays) hits += Physics::Raycast(ray.origin, ray.direction, 2.0f, mask).has_value() ? 1 : 0;
  }
  state.counters["hit_share"] = static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMicrosecond);

}  // namespace
