// The fade-in, fade-out screen every window of the game shares: it fades its own fade group and
// takes touches only while open. It never decides when to open or close; the screen's own
// component does, and listens to Opened and Closed.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

class Window : public engine::Component {
 public:
  // Settings key: 1 draws every window fully transparent; open state, touches and events stay.
  static constexpr const char* kHudHiddenKey = "HUD_Hidden";

  // events of this window
  // Raised when the window takes touches: at once by Open(), after the fade-in by Open(delay).
  engine::Channel<> Opened{"Window.Opened"};
  engine::Channel<> Closed{"Window.Closed"};

  // operations
  // Takes touches and raises Opened now; the picture fades in over 1/3 second.
  void Open();
  // Invisible and untouchable for `delay` seconds, then fades in and only then raises Opened.
  void Open(float delay);
  // Drops touches and raises Closed now; the picture fades out over 1/3 second.
  void Close();
  // As Close(), but the picture stays fully visible for `delay` seconds first.
  void Close(float delay);
  bool IsOpened() const { return _isOpened; }

  // lifecycle
  void Awake() override;
  void Update() override;

 private:
  void SetTakesTouches(bool takes);

  static constexpr float _animationSpeed = 3.0f;
  engine::ui::CanvasGroup* _canvasGroup = nullptr;
  bool _isOpened = false;
  float _animationTimer = 0;  // fade position; opacity is this clamped to 0..1
};

}  // namespace game
