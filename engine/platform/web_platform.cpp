// The web target: the game on the page's canvas through Emscripten's html5.h, with a WebGL 2
// context sized to the canvas's CSS box times the device pixel ratio. The mouse and the first touch
// are the finger (a drag may leave the canvas), Escape or the phone's back is the back key, F12 asks
// for a screenshot, Alt+Enter asks for fullscreen; a blurred window pauses the game and a hidden
// tab draws nothing. Events arrive between frames and are queued, then replayed into Input when
// the frame pumps them, as the desktop does with SDL's queue.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/platform/web_page.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

KeyCode KeyFromDom(const char* key) {
  const std::size_t length = std::strlen(key);
  if (length == 1) {
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    if (c == ' ') return KeyCode::Space;
  }
  if (key[0] == 'F' && length >= 2 && length <= 3) {
    const int number = std::atoi(key + 1);
    if (number >= 1 && number <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
  }
  static constexpr std::pair<const char*, KeyCode> kNamed[] = {
      {"Escape", KeyCode::Escape},  {"GoBack", KeyCode::Escape},       {"BrowserBack", KeyCode::Escape},
      {"Enter", KeyCode::Return},   {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
      {"ArrowLeft", KeyCode::Left}, {"ArrowRight", KeyCode::Right},    {"ArrowUp", KeyCode::Up},
      {"ArrowDown", KeyCode::Down}};
  for (const auto& [name, code] : kNamed)
    if (std::strcmp(key, name) == 0) return code;
  return KeyCode::None;
}

// A key that types one character ("a", "é", " "), not a named key ("Enter", "F5").
bool IsCharacter(const char* key) {
  const std::size_t length = std::strlen(key);
  const auto first = static_cast<unsigned char>(key[0]);
  return (length == 1 && first >= 0x20 && first != 0x7f) || (length > 1 && length <= 4 && first >= 0x80);
}

// One device event, as it arrived between two frames.
struct QueuedEvent {
  enum class Kind { Down, Move, Up, Key, Text, Blur, Focus } kind;
  Vector2 at{};  // CSS pixels from the canvas's top-left
  KeyCode key = KeyCode::None;
  std::string text;
};

class WebPlatform final : public Platform {
 public:
  ~WebPlatform() override {
    emscripten_html5_remove_all_event_listeners();
    if (_context > 0) emscripten_webgl_destroy_context(_context);
  }

  bool Open(const PlatformOptions& options) override {
    _aspect = options.aspect;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.antialias = true;
    attributes.depth = true;
    attributes.stencil = false;
    _context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (_context <= 0 || emscripten_webgl_make_context_current(_context) != EMSCRIPTEN_RESULT_SUCCESS) {
      Log::Error("Platform:: this browser gave no WebGL 2 context for the page's canvas");
      return false;
    }
    _renderer = CreateGlesBackend();
    FitCanvas();
    Listen();
    return true;
  }
  const char* Name() const override { return "web"; }

  bool PumpEvents() override {
    for (const QueuedEvent& event : _queue) Replay(event);
    _queue.clear();
    return true;
  }

  FrameTarget Target() override {
    _target = Letterbox(_canvasWidth, _canvasHeight, _aspect);
    Screen::SetSize(_target.viewportWidth, _target.viewportHeight);
    return _target;
  }
  RenderBackend& Renderer() override { return *_renderer; }
  // The browser shows the frame once the frame's callback returns; the page learns of the first.
  void Present() override {
    if (!_presented) web::MarkFirstFrame();
    _presented = true;
  }
  bool PacedByClock() const override { return true; }
  bool OwnsTheLoop() const override { return true; }
  bool Visible() const override { return _visible; }

  bool TakeScreenshotRequest() override {
    const bool asked = _screenshotAsked;
    _screenshotAsked = false;
    return asked;
  }
  // Only honoured inside a user gesture: the key or button handler asks the browser directly.
  void ToggleFullscreen() override { web::ToggleFullscreen(); }

 private:
  // The canvas's backing store follows its CSS box at the device's pixel density.
  void FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    _cssWidth = static_cast<float>(cssWidth);
    _cssHeight = static_cast<float>(cssHeight);
    _canvasWidth = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    _canvasHeight = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    emscripten_set_canvas_element_size(kCanvas, _canvasWidth, _canvasHeight);
    Screen::SetDpi(static_cast<float>(96.0 * ratio));
    Target();
  }

  void Listen() {
    // Presses start on the canvas; moves and releases are heard on the whole window, so a drag
    // that leaves the canvas goes on and ends where it is let go.
    emscripten_set_mousedown_callback(kCanvas, this, true, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_touchstart_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnResize);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnFocus);
    emscripten_set_visibilitychange_callback(this, true, OnVisibility);
    web::OnBackButton([this] { _queue.push_back({QueuedEvent::Kind::Key, {}, KeyCode::Escape, {}}); });
  }

  Vector2 CanvasPoint(long clientX, long clientY) const {
    const Vector2 origin = web::CanvasOrigin();
    return {static_cast<float>(clientX) - origin.x, static_cast<float>(clientY) - origin.y};
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    const Vector2 at = platform.CanvasPoint(event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
      platform._queue.push_back({QueuedEvent::Kind::Down, at});
      platform._mouseDown = true;
      return true;
    }
    if (!platform._mouseDown) return false;  // hovering: the page's business
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) platform._queue.push_back({QueuedEvent::Kind::Move, at});
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0) {
      platform._queue.push_back({QueuedEvent::Kind::Up, at});
      platform._mouseDown = false;
    }
    return true;
  }

  // The first finger down is the one followed; others are ignored until it lifts. Handling the
  // touches keeps the browser from also sending mouse events for them, or scrolling the page.
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& touch = event->touches[i];
      if (!touch.isChanged) continue;
      const Vector2 at = platform.CanvasPoint(touch.clientX, touch.clientY);
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART && platform._touch < 0) {
        platform._touch = touch.identifier;
        platform._queue.push_back({QueuedEvent::Kind::Down, at});
      } else if (touch.identifier == platform._touch && type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        platform._queue.push_back({QueuedEvent::Kind::Move, at});
      } else if (touch.identifier == platform._touch &&
                 (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)) {
        platform._touch = -1;
        platform._queue.push_back({QueuedEvent::Kind::Up, at});
      }
    }
    return true;
  }

  static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    if (event->ctrlKey || event->metaKey) return false;  // the browser's own shortcuts
    if (std::strcmp(event->key, "Enter") == 0 && event->altKey) {
      if (!event->repeat) platform.ToggleFullscreen();  // inside the key's gesture, as browsers ask
      return true;
    }
    if (event->repeat) return false;
    if (std::strcmp(event->key, "F12") == 0) platform._screenshotAsked = true;
    const KeyCode code = KeyFromDom(event->key);
    const bool printable = IsCharacter(event->key);
    if (code == KeyCode::None && !printable) return false;
    if (code != KeyCode::None) platform._queue.push_back({QueuedEvent::Kind::Key, {}, code, {}});
    if (printable) platform._queue.push_back({QueuedEvent::Kind::Text, {}, KeyCode::None, event->key});
    return true;
  }

  static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebPlatform*>(self)->FitCanvas();
    return false;
  }

  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    platform._queue.push_back({type == EMSCRIPTEN_EVENT_BLUR ? QueuedEvent::Kind::Blur : QueuedEvent::Kind::Focus});
    return false;
  }

  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    platform._visible = !event->hidden;
    if (event->hidden) web::SyncSaves();
    return false;
  }

  void Replay(const QueuedEvent& event) {
    const Vector2 at = WindowToViewport(event.at, {_cssWidth, _cssHeight},
                                        {static_cast<float>(_canvasWidth), static_cast<float>(_canvasHeight)}, _target);
    switch (event.kind) {
      case QueuedEvent::Kind::Down:
        Input::PressFinger(at);
        _fingerDown = true;
        break;
      case QueuedEvent::Kind::Move:
        if (_fingerDown) Input::MoveFinger(at);
        break;
      case QueuedEvent::Kind::Up:
        if (_fingerDown) Input::ReleaseFinger();
        _fingerDown = false;
        break;
      case QueuedEvent::Kind::Key:
        Input::PressKey(event.key);
        break;
      case QueuedEvent::Kind::Text:
        Input::TypeText(event.text);
        break;
      case QueuedEvent::Kind::Blur:
        if (_fingerDown) Input::ReleaseFinger();
        _fingerDown = false;
        _mouseDown = false;
        _touch = -1;
        Application::SetFocused(false);
        break;
      case QueuedEvent::Kind::Focus:
        Application::SetFocused(true);
        break;
    }
  }

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
  std::unique_ptr<RenderBackend> _renderer;
  std::vector<QueuedEvent> _queue;
  FrameTarget _target;
  float _aspect = 9.0f / 16.0f;
  float _cssWidth = 1, _cssHeight = 1;
  int _canvasWidth = 1, _canvasHeight = 1;
  bool _visible = true;
  bool _presented = false;
  bool _fingerDown = false;  // as Input knows it
  bool _mouseDown = false;   // as the queue knows it
  long _touch = -1;
  bool _screenshotAsked = false;
};

}  // namespace

std::unique_ptr<Platform> CreateWebPlatform() { return std::make_unique<WebPlatform>(); }

}  // namespace engine
