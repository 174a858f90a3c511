// The desktop window on a real display. The suite runs on the offscreen driver, so these skip
// there; run them under Xvfb with no window manager, where a fullscreen switch is asked for but
// never carried out:
//   Xvfb :9 & DISPLAY=:9 SDL_VIDEODRIVER=x11 smile_tests --gtest_filter='DesktopWindow*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

bool OnADisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return std::getenv("DISPLAY") && !(driver && std::string(driver) == "offscreen");
}

TEST(DesktopWindow, AfterEveryModeChangeTheFrameFillsTheWindowItReallyHas) {
  if (!OnADisplay()) GTEST_SKIP() << "needs a display (DISPLAY set, SDL_VIDEODRIVER not offscreen)";
  auto window = CreatePlatform(Backend::Desktop);
  if (!window->Open({})) GTEST_SKIP() << "no window on this display";
  Runtime runtime;
  const Color red{1, 0, 0, 1};
  runtime.CreateObject("camera").AddComponent<Camera>().backgroundColor = red;
  for (const char* mode : {"fullscreen", "windowed again"}) {
    SCOPED_TRACE(mode);
    window->ToggleFullscreen();
    for (int i = 0; i < 10; ++i) window->PumpEvents();
    runtime.Step(1.0f / 60);
    window->Renderer().RenderFrame(window->Target(), nullptr);
    Image frame;
    ASSERT_TRUE(window->Renderer().ReadPixels(frame));
    // Drawn for a size the window does not have, most of the frame falls outside it.
    for (auto [x, y] : {std::pair{1, 1},
                        {frame.width - 2, 1},
                        {frame.width / 2, frame.height / 2},
                        {1, frame.height - 2},
                        {frame.width - 2, frame.height - 2}})
      EXPECT_EQ(frame.GetPixel(x, y), red) << "at " << x << "," << y << " of " << frame.width << "x" << frame.height;
  }
}

}  // namespace
}  // namespace engine
