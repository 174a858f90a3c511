#include "engine/platform/app_loop.h"

#include <chrono>
#include <ctime>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/png.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

float FixedFrameSeconds() {
  const int fps = Time::TargetFrameRate();
  return 1.0f / static_cast<float>(fps > 0 ? fps : 60);
}

}  // namespace

bool SaveScreenshot(Platform& platform, const std::filesystem::path& path) {
  Image frame;
  if (!platform.Renderer().ReadPixels(frame)) {
    Log::Error("Screenshot:: the " + std::string(platform.Name()) + " target has no picture to save");
    return false;
  }
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (!SavePng(frame, path.string())) return false;
  Log::Info("Screenshot:: saved " + path.string() + " (" + std::to_string(frame.width) + "x" +
            std::to_string(frame.height) + ")");
  return true;
}

namespace {

// Sleeps away what is left of this frame's share of the target frame rate (vsync may have done it).
void Pace(Clock::time_point frameStart) {
  const int fps = Time::TargetFrameRate();
  if (fps <= 0) return;
  std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1'000'000 / fps));
}

}  // namespace

std::string ScreenshotFileName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof(name), "smile-studio-%Y%m%d-%H%M%S.png", &local);
  return name;
}

float FrameClock::Step(Clock::time_point start) {
  const float seconds = _resuming ? FixedFrameSeconds() : std::chrono::duration<float>(start - _lastStep).count();
  _lastStep = start;
  _resuming = false;
  return seconds;
}

int RunApplication(const RunOptions& options, const std::function<void(Runtime&)>& setUp) {
  std::unique_ptr<Platform> platform = CreatePlatform(options.backend);
  if (!platform->Open(options.platform)) {
    Log::Error(std::string("App:: the ") + BackendName(options.backend) + " target could not open");
    return 1;
  }
  return RunApplication(*platform, options, setUp);
}

int RunApplication(Platform& platform, const RunOptions& options, const std::function<void(Runtime&)>& setUp) {
  Log::Info(std::string("App:: running on the ") + platform.Name() + " target with the " + platform.Renderer().Name() +
            " renderer");
  Application::ClearQuitRequest();
  Input::Reset();
  platform.Target();  // sets engine::Screen before the first scene reads it

  int exitCode = 0;
  {
    Runtime runtime;
    setUp(runtime);
    const int frames =
        options.frames > 0 ? options.frames : (options.backend == Backend::Headless ? kHeadlessFrames : 0);
    DrawList2D overlay;
    FrameClock clock;
    int frame = 0;
    while (frames == 0 || frame < frames) {
      const Clock::time_point frameStart = Clock::now();
      if (!platform.PumpEvents() || Application::QuitRequested()) break;
      const FrameTarget target = platform.Target();
      const bool visible = platform.Visible();
      // In the background the world holds still; the window keeps showing the last frame.
      const bool steps = !platform.PacedByClock() || (visible && Application::IsFocused());
      if (!platform.PacedByClock())
        runtime.Step(FixedFrameSeconds());
      else if (steps)
        runtime.Step(clock.Step(frameStart));
      else
        clock.Pause();
      if (steps && options.afterStep) options.afterStep();
      // Minimised or hidden, nobody sees a frame: PumpEvents has waited for the device instead.
      if (!visible) continue;
      overlay.Clear();
      if (options.fillOverlay) options.fillOverlay(runtime, overlay);
      platform.Renderer().RenderFrame(target, &overlay);
      ++frame;
      const bool lastFrame = frames > 0 && frame == frames;
      if (lastFrame && !options.screenshotPath.empty() && !SaveScreenshot(platform, options.screenshotPath))
        exitCode = 1;
      if (platform.TakeScreenshotRequest())
        SaveScreenshot(platform, options.dataDir / "screenshots" / ScreenshotFileName());
      platform.Present();
      if (platform.PacedByClock()) Pace(frameStart);
    }
    Log::Info("App:: ran " + std::to_string(frame) + " frames on the " + platform.Name() + " target");
  }
  return exitCode;
}

}  // namespace engine
