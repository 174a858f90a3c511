// The desktop target: a resizable, hi-DPI aware SDL2 window with a GLES 3 context. The mouse is
// the finger (real touch events are used where the device has them), Escape is the back key, F12
// asks for a screenshot, Alt+Enter switches fullscreen; losing focus pauses the game, and while
// minimised or hidden nothing is drawn. Vibration rumbles a game controller or haptic device when
// one is plugged in.
#include <SDL2/SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/sdl_rumble.h"
#include "engine/platform/vibration.h"

namespace engine {

namespace {

KeyCode KeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    default:
      return KeyCode::None;
  }
}

class DesktopPlatform final : public Platform {
 public:
  bool Open(const PlatformOptions& options) override {
    _aspect = options.aspect;
    unsigned flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!_window.Open(options.title, options.windowWidth, options.windowHeight, flags, true)) return false;
    // Without a display SDL falls back to drivers that show nothing; a window nobody sees would
    // run forever, so say what to do instead.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
      Log::Error("Platform:: no display to open a window on (video driver \"" + driver +
                 "\"); run with --offscreen or --headless");
      return false;
    }
    SDL_SetWindowMinimumSize(_window.Window(), 180, 320);
    Screen::SetFullScreen(options.fullscreen);
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window.Window()), &dpi, nullptr, nullptr) == 0)
      Screen::SetDpi(dpi);
    SDL_StartTextInput();
    AttachRumble();
    return true;
  }
  ~DesktopPlatform() override {
    if (_rumbling) Vibration::AttachMotor(nullptr);
  }
  const char* Name() const override { return "desktop"; }

  bool PumpEvents() override {
    SDL_Event event;
    bool open = true;
    // While in the background, wait for events instead of spinning.
    if ((!Application::IsFocused() || !Visible()) && SDL_WaitEventTimeout(&event, 100)) open = Handle(event);
    while (SDL_PollEvent(&event)) open = Handle(event) && open;
    return open;
  }

  FrameTarget Target() override {
    int width = 0, height = 0;
    _window.DrawableSize(width, height);
    _target = Letterbox(width, height, _aspect);
    Screen::SetSize(_target.viewportWidth, _target.viewportHeight);
    return _target;
  }
  RenderBackend& Renderer() override { return _window.Renderer(); }
  void Present() override { _window.Swap(); }
  bool PacedByClock() const override { return true; }
  bool Visible() const override {
    return (SDL_GetWindowFlags(_window.Window()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
  }

  bool TakeScreenshotRequest() override {
    const bool asked = _screenshotAsked;
    _screenshotAsked = false;
    return asked;
  }

  void ToggleFullscreen() override {
    const bool full = !Screen::FullScreen();
    SDL_SetWindowFullscreen(_window.Window(), full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Screen::SetFullScreen(full);
    _window.RefreshSize();
  }

 private:
  Vector2 ToViewport(float windowX, float windowY) const {
    int windowW = 1, windowH = 1, drawW = 1, drawH = 1;
    _window.WindowSize(windowW, windowH);
    _window.DrawableSize(drawW, drawH);
    return WindowToViewport({windowX, windowY}, {static_cast<float>(windowW), static_cast<float>(windowH)},
                            {static_cast<float>(drawW), static_cast<float>(drawH)}, _target);
  }

  void FingerDown(Vector2 at) {
    Input::PressFinger(at);
    _fingerDown = true;
  }
  void FingerMove(Vector2 at) {
    if (_fingerDown) Input::MoveFinger(at);
  }
  void FingerUp() {
    if (_fingerDown) Input::ReleaseFinger();
    _fingerDown = false;
  }

  bool Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        // Any change to the window may have changed its size (or hi-DPI scale) too.
        _window.RefreshSize();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          FingerUp();
          Application::SetFocused(false);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          Application::SetFocused(true);
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Target();
        }
        return true;
      // Touches also arrive as synthetic mouse events; those are skipped so a touch counts once.
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
          FingerDown(ToViewport(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        return true;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
          FingerMove(ToViewport(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return true;
      case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) FingerUp();
        return true;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        HandleTouch(event.tfinger);
        return true;
      case SDL_KEYDOWN:
        HandleKey(event.key);
        return true;
      case SDL_TEXTINPUT:
        Input::TypeText(event.text.text);
        return true;
      // A controller plugged in while the game runs can rumble from then on.
      case SDL_CONTROLLERDEVICEADDED:
        if (!_rumbling) AttachRumble();
        return true;
      default:
        return true;
    }
  }

  // The first finger down is the one followed; others are ignored until it lifts.
  void HandleTouch(const SDL_TouchFingerEvent& touch) {
    int windowW = 1, windowH = 1;
    _window.WindowSize(windowW, windowH);
    const Vector2 at = ToViewport(touch.x * static_cast<float>(windowW), touch.y * static_cast<float>(windowH));
    if (touch.type == SDL_FINGERDOWN && !_fingerDown) {
      _touchFinger = touch.fingerId;
      FingerDown(at);
    } else if (touch.fingerId == _touchFinger && touch.type == SDL_FINGERMOTION) {
      FingerMove(at);
    } else if (touch.fingerId == _touchFinger && touch.type == SDL_FINGERUP) {
      FingerUp();
    }
  }

  // Patterns rumble on a game controller or haptic device when there is one; the log line stands
  // in otherwise.
  void AttachRumble() {
    _rumbling = _rumble.Open();
    if (_rumbling) Vibration::AttachMotor(&_rumble);
  }

  void HandleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    if ((key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT)) {
      ToggleFullscreen();
      return;
    }
    if (key.keysym.sym == SDLK_F12) _screenshotAsked = true;
    if (KeyCode code = KeyFromSdl(key.keysym.sym); code != KeyCode::None) Input::PressKey(code);
  }

  SdlGlWindow _window;
  FrameTarget _target;
  float _aspect = 9.0f / 16.0f;
  bool _fingerDown = false;
  SDL_FingerID _touchFinger = -1;
  bool _screenshotAsked = false;
  RumbleMotor _rumble;
  bool _rumbling = false;
};

}  // namespace

std::unique_ptr<Platform> CreateDesktopPlatform() { return std::make_unique<DesktopPlatform>(); }

}  // namespace engine
