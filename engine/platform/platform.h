// The one contract every target fills in: open a surface (a window, an offscreen GL surface, or
// nothing), turn the device's events into engine Input, say where frames go and present them.
// A file per backend: desktop_platform.cpp (SDL2 window, GLES 3), offscreen_platform.cpp (SDL's
// offscreen driver, EGL pbuffer, no display), headless_platform.cpp (no GL at all) and, in the
// browser build, web_platform.cpp (the page's canvas, WebGL 2). The game never
// includes a backend; app_loop.h runs the frames on top of this.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"

namespace engine {

enum class Backend { Desktop, Offscreen, Headless };

struct PlatformOptions {
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  std::string title = "Smile Studio";
  // The game's portrait shape; the rest of the drawable is letterboxed.
  float aspect = 9.0f / 16.0f;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // set-up
  // False, with a log line that says why, when the surface cannot be made.
  virtual bool Open(const PlatformOptions& options) = 0;
  virtual const char* Name() const = 0;

  // per frame
  // Feeds this frame's device events into Input; false once the player closed the window.
  virtual bool PumpEvents() = 0;
  // Where the next frame goes (drawable size, letterboxed viewport); also sets engine::Screen.
  virtual FrameTarget Target() = 0;
  virtual RenderBackend& Renderer() = 0;
  // Shows the frame just drawn (buffer swap; nothing offscreen or headless).
  virtual void Present() = 0;
  // True when frames follow the wall clock (desktop); false steps a fixed frame time as fast as
  // it can (offscreen, headless), which keeps runs deterministic.
  virtual bool PacedByClock() const = 0;
  // True when the device calls the frames itself (a browser page's animation frames): the run
  // hands its frames over and never returns, so whatever it needs must outlive the caller.
  virtual bool OwnsTheLoop() const { return false; }
  // False while the window is minimised or hidden: the loop then neither draws nor steps, and
  // PumpEvents waits for the device (with a timeout) instead of spinning.
  virtual bool Visible() const { return true; }
  // A screenshot the player asked for (F12) since the last call.
  virtual bool TakeScreenshotRequest() { return false; }
  virtual void ToggleFullscreen() {}
};

std::unique_ptr<Platform> CreatePlatform(Backend backend);

// A point in window coordinates (origin top-left, window units) to the game's viewport pixels
// (origin bottom-left), through the drawable's hi-DPI scale and the letterbox.
Vector2 WindowToViewport(const Vector2& windowPoint, const Vector2& windowSize, const Vector2& drawableSize,
                         const FrameTarget& target);
const char* BackendName(Backend backend);

}  // namespace engine
