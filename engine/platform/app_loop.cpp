#include "engine/platform/app_loop.h"

#include <chrono>
#include <ctime>
#include <system_error>
#include <thread>

#include "engine/core/function.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/png.h"
#include "engine/scene/runtime.h"
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "engine/platform/web_page.h"
#endif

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
#ifdef __EMSCRIPTEN__
  web::OfferDownload(path);  // the player cannot reach the page's file system
#endif
  return true;
}

namespace {

// Sleeps away what is left of this frame's share of the target frame rate (vsync may have done it).
void Pace(Clock::time_point frameStart) {
#ifdef __EMSCRIPTEN__
  (void)frameStart;  // the browser paces frames; sleeping would only freeze the page
#else
  const int fps = Time::TargetFrameRate();
  if (fps <= 0) return;
  std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1'000'000 / fps));
#endif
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

int RunApplication(const RunOptions& options, const Function<void(Runtime&)>& setUp) {
  std::unique_ptr<Platform> platform = CreatePlatform(options.backend);
  if (!platform->Open(options.platform)) {
    Log::Error(std::string("App:: the ") + BackendName(options.backend) + " target could not open");
    return 1;
  }
#ifdef __EMSCRIPTEN__
  // A page's loop outlives this call, so its platform does too: unwinding out of here into the
  // browser's loop runs the destructors on the way.
  if (platform->OwnsTheLoop()) return RunApplication(*platform.release(), options, setUp);
#endif
  return RunApplication(*platform, options, setUp);
}

namespace {

// The frames of one run, one call at a time: a blocking loop calls Frame until it returns false,
// the browser calls it once per animation frame.
class FrameLoop {
 public:
  FrameLoop(Platform& platform, const RunOptions& options)
      : _platform(platform),
        _options(options),
        _frames(options.frames > 0 ? options.frames : (options.backend == Backend::Headless ? kHeadlessFrames : 0)) {}
  ~FrameLoop() { Log::Info("App:: ran " + std::to_string(_frame) + " frames on the " + _platform.Name() + " target"); }
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  Runtime& runtime() { return _runtime; }
  int ExitCode() const { return _exitCode; }

  // One frame; false once the run is over (nothing was stepped or drawn then).
  bool Frame() {
    if (_frames != 0 && _frame >= _frames) return false;
    const Clock::time_point frameStart = Clock::now();
    if (!_platform.PumpEvents() || Application::QuitRequested()) return false;
    const FrameTarget target = _platform.Target();
    const bool visible = _platform.Visible();
    // In the background the world holds still; the window keeps showing the last frame.
    const bool steps = !_platform.PacedByClock() || (visible && Application::IsFocused());
    if (!_platform.PacedByClock())
      _runtime.Step(FixedFrameSeconds());
    else if (steps)
      _runtime.Step(_clock.Step(frameStart));
    else
      _clock.Pause();
    if (steps && _options.afterStep) _options.afterStep();
    // Minimised or hidden, nobody sees a frame: PumpEvents has waited for the device instead.
    if (!visible) return true;
    _overlay.Clear();
    if (_options.fillOverlay) _options.fillOverlay(_runtime, _overlay);
    _platform.Renderer().RenderFrame(target, &_overlay);
    ++_frame;
    const bool lastFrame = _frames > 0 && _frame == _frames;
    if (lastFrame && !_options.screenshotPath.empty() && !SaveScreenshot(_platform, _options.screenshotPath))
      _exitCode = 1;
    if (_platform.TakeScreenshotRequest())
      SaveScreenshot(_platform, _options.dataDir / "screenshots" / ScreenshotFileName());
    _platform.Present();
    if (_platform.PacedByClock()) Pace(frameStart);
    return true;
  }

 private:
  Platform& _platform;
  const RunOptions _options;
  const int _frames;
  Runtime _runtime;
  DrawList2D _overlay;
  FrameClock _clock;
  int _frame = 0;
  int _exitCode = 0;
};

}  // namespace

int RunApplication(Platform& platform, const RunOptions& options, const Function<void(Runtime&)>& setUp) {
  Log::Info(std::string("App:: running on the ") + platform.Name() + " target with the " + platform.Renderer().Name() +
            " renderer");
  Application::ClearQuitRequest();
  Input::Reset();
  platform.Target();  // sets engine::Screen before the first scene reads it

#ifdef __EMSCRIPTEN__
  // The browser owns the loop: frames come from its animation frames, and this call never
  // returns (the page lives until it is closed, so the loop and its platform do too). Leaving it
  // unwinds the stack with every destructor run, so nothing the loop uses may live there.
  if (platform.OwnsTheLoop()) {
    auto* loop = new FrameLoop(platform, options);
    setUp(loop->runtime());
    emscripten_set_main_loop_arg([](void* frames) { static_cast<FrameLoop*>(frames)->Frame(); }, loop, 0, true);
  }
#endif
  FrameLoop loop(platform, options);
  setUp(loop.runtime());
  while (loop.Frame()) {
  }
  return loop.ExitCode();
}

}  // namespace engine
