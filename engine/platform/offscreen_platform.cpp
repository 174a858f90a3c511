// The offscreen target: real GLES 3 rendering with no display, through SDL's offscreen video
// driver (an EGL pbuffer; Mesa's llvmpipe when there is no GPU). Frames step at a fixed time and
// are read back for screenshots, tests and recordings; each is finished when it is presented.
// No device events: input is injected.
#include <SDL2/SDL.h>

#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl_window.h"

namespace engine {

namespace {
class OffscreenPlatform final : public Platform {
 public:
  bool Open(const PlatformOptions& options) override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    _aspect = options.aspect;
    return _window.Open(options.title, options.windowWidth, options.windowHeight, SDL_WINDOW_HIDDEN, false);
  }
  const char* Name() const override { return "offscreen"; }
  bool PumpEvents() override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    return true;
  }
  FrameTarget Target() override {
    int width = 0, height = 0;
    _window.DrawableSize(width, height);
    const FrameTarget target = Letterbox(width, height, _aspect);
    Screen::SetSize(target.viewportWidth, target.viewportHeight);
    return target;
  }
  RenderBackend& Renderer() override { return _window.Renderer(); }
  // Nothing is shown, but the frame must still be carried out: without a swap the driver only
  // queues frames (Mesa's software renderer keeps every one of them in memory).
  void Present() override { _window.Renderer().Finish(); }
  bool PacedByClock() const override { return false; }

 private:
  SdlGlWindow _window;
  float _aspect = 9.0f / 16.0f;
};
}  // namespace

std::unique_ptr<Platform> CreateOffscreenPlatform() { return std::make_unique<OffscreenPlatform>(); }

}  // namespace engine
