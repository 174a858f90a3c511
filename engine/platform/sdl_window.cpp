#include "engine/platform/sdl_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "engine/core/log.h"

namespace engine {

namespace {
void RequestContext(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}
#if defined(SDL_VIDEO_DRIVER_X11)
// The X window's own size. SDL loads libX11 at run time rather than linking it; the same library is
// borrowed here, so a build or a machine without X simply goes without.
bool X11WindowSize(SDL_Window* window, int& width, int& height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
  static void* const library = SDL_LoadObject("libX11.so.6");
  static const auto getAttributes =
      library ? reinterpret_cast<GetAttributes>(SDL_LoadFunction(library, "XGetWindowAttributes")) : nullptr;
  XWindowAttributes attributes{};
  if (!getAttributes || !getAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}
#else
bool X11WindowSize(SDL_Window*, int&, int&) { return false; }
#endif
}  // namespace

SdlGlWindow::~SdlGlWindow() {
  _renderer.reset();  // its GL objects go while the context is still current
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  // SDL video stays up for the rest of the process: shutting it down unloads the GL driver, whose
  // own allocations would then look leaked to the sanitizers, and the next window reuses it.
}

bool SdlGlWindow::Open(const std::string& title, int width, int height, unsigned windowFlags, bool vsync) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Platform:: no video: ") + SDL_GetError());
    return false;
  }
  // Smooth edges when the driver has them; plain when it does not.
  for (int samples : {4, 0}) {
    RequestContext(samples);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | windowFlags);
    if (_window) _context = SDL_GL_CreateContext(_window);
    if (_context) break;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
  }
  if (!_context) {
    Log::Error(std::string("Platform:: no OpenGL ES 3.0 context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(_window, _context);
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  _renderer = CreateGlesBackend();
  if (!_renderer) {
    Log::Error("Platform:: the renderer could not start");
    return false;
  }
  RefreshSize();
  return true;
}

void SdlGlWindow::DrawableSize(int& width, int& height) const {
  width = _drawableWidth;
  height = _drawableHeight;
}

void SdlGlWindow::WindowSize(int& width, int& height) const {
  width = _windowWidth;
  height = _windowHeight;
}

void SdlGlWindow::RefreshSize() {
  SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
  SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
  // X has no hi-DPI scale of its own: there the window's pixels are the drawable's.
  if (X11WindowSize(_window, _windowWidth, _windowHeight)) {
    _drawableWidth = _windowWidth;
    _drawableHeight = _windowHeight;
  }
}

void SdlGlWindow::Swap() { SDL_GL_SwapWindow(_window); }

}  // namespace engine
