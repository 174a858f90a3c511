// What the user interface costs each frame: filling the draw list for a busy screen (panels,
// icons, labels) and finding the element under the finger.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/screen.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

// A shop-like screen: rows of rounded panels, each with an icon, a radial badge and a price label.
struct BusyScreen {
  explicit BusyScreen(int rows) {
    Screen::SetSize(1080, 1920);
    GameObject& canvas = ui::CreateCanvas(runtime, "Canvas");
    const auto panel = ui::RoundedRectSprite(96, 96, 32, Color::White());
    const auto icon = ui::IconSprite(ui::Icon::Star, 64, Color::White());
    for (int i = 0; i < rows; ++i) {
      GameObject& row = ui::CreateElement(runtime, "Row" + std::to_string(i), canvas);
      auto& rect = *row.GetComponent<ui::RectTransform>();
      rect.SetAnchors({0, 1}, {1, 1});
      // The vertical slot repeats every 20 rows: row 0 sits at -60, row 19 at -60 - 1710 = -1770,
      // and row 20 is back at -60. Larger screens therefore pile rows up instead of reaching
      // further down: 100 rows put five on each slot.
      rect.SetAnchoredPosition({0, -60.0f - 90.0f * static_cast<float>(i % 20)});
      rect.SetSizeDelta({-40, 80});
      auto& background = row.AddComponent<ui::Image>();
      background.SetSprite(panel);
      background.SetType(ui::ImageType::Sliced);
      ui::CreateElement(runtime, "Icon", row).AddComponent<ui::Image>().SetSprite(icon);
      auto& badge = ui::CreateElement(runtime, "Badge", row).AddComponent<ui::Image>();
      badge.SetType(ui::ImageType::Filled);
      // The fill climbs from 0.30 on row 0 to 0.79 on row 49 and then starts over, so each badge
      // stays partly filled.
      badge.SetFillAmount(0.3f + 0.01f * static_cast<float>(i % 50));
      auto& label = ui::CreateElement(runtime, "Price", row).AddComponent<ui::Text>();
      label.SetText("UNLOCK $" + std::to_string(100 * i));
      label.SetFontSize(48);
    }
  }
  Runtime runtime;
};

void BM_DrawCanvases(benchmark::State& state) {
  BusyScreen screen(static_cast<int>(state.range(0)));
  DrawList2D list;
  for (auto _ : state) {
    // One list serves all iterations, and the counters after the loop read what the last call left
    // in it.
    ui::DrawCanvases(screen.runtime, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
  state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_DrawCanvases)->Arg(20)->Arg(100);

void BM_TouchRaycast(benchmark::State& state) {
  BusyScreen screen(static_cast<int>(state.range(0)));
  // The point is halfway across the 1080 wide screen that BusyScreen sets. DoNotOptimize uses the
  // result, so the compiler cannot drop the search as dead code.
  for (auto _ : state) benchmark::DoNotOptimize(ui::EventSystem::TargetAt(screen.runtime, {540, 1500}));
}
BENCHMARK(BM_TouchRaycast)->Arg(20)->Arg(100);

}  // namespace
