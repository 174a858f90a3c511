// Frames per second of the offscreen renderer at the window's default size (540x960): a lit scene
// with 3,000 instanced fragments, a particle burst and a UI overlay, drawn and finished each
// iteration; the same scene without fragments shows the fixed cost. Also what signing thousands of
// renderers out of the draw lists costs, as a stage teardown does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_scene.h"
#include "engine/scene/runtime.h"

namespace {

using namespace engine;

// Fragment meshes by detail: 0 = plain box (24 vertices), 1 = rounded box (96 vertices).
std::shared_ptr<Mesh> FragmentMesh(int detail) {
  return detail == 0 ? meshes::Box({0.1f, 0.1f, 0.1f}) : meshes::RoundedBox({0.1f, 0.1f, 0.1f}, 0.03f, 1);
}

void BuildFragments(Runtime& runtime, int count, int detail) {
  Random::InitState(3);
  GameObject& eye = runtime.CreateObject("camera");
  eye.transform().SetPosition({0, 0, -9});
  eye.AddComponent<Camera>().fieldOfView = 40;
  runtime.CreateObject("tooth").AddComponent<MeshRenderer>(meshes::Sphere(1.2f, 40, 28),
                                                           MakeLitMaterial("enamel", Color::White(), 0.85f, 0.9f));
  auto mesh = FragmentMesh(detail);
  auto look = MakeLitMaterial("plaque", Color::Hex("#d9c27a"), 0.3f, 0.3f);
  for (int i = 0; i < count; ++i) {
    GameObject& fragment = runtime.CreateObject("fragment");
    fragment.transform().SetPosition(Random::OnUnitSphere() * Random::Range(1.25f, 2.6f));
    fragment.transform().SetRotation(Random::Rotation());
    auto& renderer = fragment.AddComponent<MeshRenderer>(mesh, look);
    renderer.GetMaterial()->SetColor({Random::Range(0.8f, 1.0f), Random::Range(0.7f, 0.8f), 0.4f, 1});
  }
  auto& burst = runtime.CreateObject("burst").AddComponent<ParticleSystem>();
  burst.looping = true;
  burst.bursts = {{0, 200}};
  burst.Play();
}

DrawList2D MakeOverlay(const FrameTarget& target) {
  // A HUD's worth of quads: a top bar of 40 tiles and a bottom panel.
  DrawList2D list;
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const float w = static_cast<float>(target.viewportWidth), h = static_cast<float>(target.viewportHeight);
  for (int i = 0; i < 40; ++i) {
    const float x = static_cast<float>(i % 10) * w / 10, y = h - 60 - static_cast<float>(i / 10) * 40;
    const Vector2 corners[4] = {{x + 2, y}, {x + w / 10 - 2, y}, {x + w / 10 - 2, y + 36}, {x + 2, y + 36}};
    list.AddQuad(nullptr, corners, uvs, {1, 1, 1, 0.8f});
  }
  const Vector2 panel[4] = {{20, 20}, {w - 20, 20}, {w - 20, 220}, {20, 220}};
  list.AddQuad(nullptr, panel, uvs, {1, 1, 1, 0.9f});
  return list;
}

void BM_OffscreenFrame3000Fragments(benchmark::State& state) {
  std::unique_ptr<Platform> platform = CreatePlatform(Backend::Offscreen);
  if (!platform->Open({})) {
    state.SkipWithError("no OpenGL ES 3 context on the offscreen driver");
    return;
  }
  Runtime runtime;
  BuildFragments(runtime, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const FrameTarget target = platform->Target();
  const DrawList2D overlay = MakeOverlay(target);
  for (auto _ : state) {
    runtime.Step(1.0f / 60.0f);
    platform->Renderer().RenderFrame(target, &overlay);
    platform->Renderer().Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = static_cast<double>(platform->Renderer().Stats().drawCalls);
  state.counters["instances"] = static_cast<double>(platform->Renderer().Stats().instances);
}
// Arguments: fragment count, fragment detail. The llvmpipe software rasteriser shades vertices on
// the calling thread, so the vertex count per fragment sets most of the cost.
BENCHMARK(BM_OffscreenFrame3000Fragments)
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Args({0, 0})
    ->ArgNames({"fragments", "detail"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Every renderer of a stage switched off in the order they were made, then the list read once.
void BM_RenderListSignOut(benchmark::State& state) {
  Runtime runtime;
  const auto mesh = meshes::Box({0.1f, 0.1f, 0.1f});
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < state.range(0); ++i)
    renderers.push_back(&runtime.CreateObject("fragment").AddComponent<MeshRenderer>(mesh, nullptr));
  for (auto _ : state) {
    for (MeshRenderer* renderer : renderers) renderer->SetEnabled(false);
    benchmark::DoNotOptimize(RenderScene::MeshRenderers().size());
    state.PauseTiming();
    for (MeshRenderer* renderer : renderers) renderer->SetEnabled(true);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenderListSignOut)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
