// The SDL2 window with an OpenGL ES 3.0 context that the desktop and offscreen backends share:
// creation (with multisampling when the driver offers it), window and drawable sizes, swap and
// teardown.
// Internal to engine/platform.
#pragma once

#include <memory>
#include <string>

#include "engine/render/render_backend.h"

struct SDL_Window;

namespace engine {

class SdlGlWindow {
 public:
  SdlGlWindow() = default;
  ~SdlGlWindow();
  SdlGlWindow(const SdlGlWindow&) = delete;
  SdlGlWindow& operator=(const SdlGlWindow&) = delete;

  // Initialises SDL video, makes the window and a current GLES 3 context and the renderer.
  // windowFlags are SDL window flags besides OPENGL. False with a log line on failure.
  bool Open(const std::string& title, int width, int height, unsigned windowFlags, bool vsync);
  SDL_Window* Window() const { return _window; }
  RenderBackend& Renderer() { return *_renderer; }
  // The drawable size in pixels (larger than the window on hi-DPI screens) and the window's size
  // in window units, as of the last RefreshSize().
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  // Asks the window system for the sizes again; call after every mode change and window event.
  // SDL takes a fullscreen switch as done once asked for, so with no window manager to carry it
  // out SDL's own numbers would say fullscreen while the window kept its size.
  void RefreshSize();
  void Swap();

 private:
  SDL_Window* _window = nullptr;
  int _windowWidth = 0, _windowHeight = 0;
  int _drawableWidth = 0, _drawableHeight = 0;
  void* _context = nullptr;
  std::unique_ptr<RenderBackend> _renderer;
};

}  // namespace engine
