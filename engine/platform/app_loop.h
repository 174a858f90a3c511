// The game's main loop on any backend: events -> runtime frame -> UI overlay -> render -> present,
// paced to the target frame rate on the desktop and stepped at a fixed frame time elsewhere. In
// the background the world holds still; minimised or hidden, nothing is drawn either.
// Also takes the screenshots: after the last of N frames (--frames N --screenshot out.png) and
// whenever the player presses F12 (into the data folder's screenshots/).
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/function.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_list_2d.h"

namespace engine {

class Runtime;

struct RunOptions {
  Backend backend = Backend::Desktop;
  PlatformOptions platform;
  int frames = 0;                 // 0 runs until quit (the headless target then runs kHeadlessFrames)
  std::string screenshotPath;     // written after the last frame; needs a GL backend
  std::filesystem::path dataDir;  // F12 screenshots go under it
  // Fills the 2D overlay drawn over the scene each frame (the UI canvases); may be empty.
  Function<void(Runtime& runtime, DrawList2D& overlay)> fillOverlay;
  // Runs right after every frame the world stepped (a recorder of the mix, say); may be empty.
  Function<void()> afterStep;
};

inline constexpr int kHeadlessFrames = 300;

// Opens the backend, builds the first scene with setUp and runs frames. Returns the process exit
// code: 0 on a normal end, 1 when the backend could not open or the screenshot was not written.
int RunApplication(const RunOptions& options, const Function<void(Runtime& runtime)>& setUp);
// The same on a platform that is already open (options.backend then only picks the frame count).
int RunApplication(Platform& platform, const RunOptions& options, const Function<void(Runtime& runtime)>& setUp);

// Game seconds per frame on a wall-clock target: the time since the last frame that stepped,
// except that the first frame and the first after a pause count one target frame, so a game that
// was in the background resumes where it stopped instead of jumping over the time it was away.
class FrameClock {
 public:
  using Clock = std::chrono::steady_clock;
  // The seconds to step for a frame that starts at `start`.
  float Step(Clock::time_point start);
  // A frame in which the world holds still.
  void Pause() { _resuming = true; }

 private:
  Clock::time_point _lastStep;
  bool _resuming = true;  // the first frame, or the first after a pause
};

// Saves the last drawn frame as a PNG (creating its folder) and logs where; false, with a log line,
// when the target has no picture (headless) or the file cannot be written.
bool SaveScreenshot(Platform& platform, const std::filesystem::path& path);

// The name F12 screenshots get: smile-studio-YYYYMMDD-HHMMSS.png (local time).
std::string ScreenshotFileName();

}  // namespace engine
