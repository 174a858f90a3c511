#include "game/ui/window.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas_group.h"

namespace game {

void Window::Awake() {
  _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
  if (_canvasGroup == nullptr) _canvasGroup = &gameObject().AddComponent<engine::ui::CanvasGroup>();
}

void Window::SetTakesTouches(bool takes) {
  _canvasGroup->SetInteractable(takes);
  _canvasGroup->SetBlocksRaycasts(takes);
}

void Window::Open() {
  SetTakesTouches(true);
  _animationTimer = 0;
  _isOpened = true;
  Opened.Raise();
}

void Window::Open(float delay) {
  // An open window keeps its interactable flag, so the fade-in would never raise Opened:
  // it stops taking touches until the fade-in ends, as a closed one would.
  SetTakesTouches(false);
  _isOpened = true;
  _animationTimer = -delay * _animationSpeed;
}

void Window::Close() {
  SetTakesTouches(false);
  // The fade out starts from what shows: a window closed while still fading in (or in the frame it
  // opened, as the menu on a first launch) does not flash fully opaque first.
  _animationTimer = engine::mathf::Clamp01(_animationTimer);
  _isOpened = false;
  Closed.Raise();
}

void Window::Close(float delay) {
  Close();
  _animationTimer = 1 + delay * _animationSpeed;
}

void Window::Update() {
  const float step = engine::Time::DeltaTime() * _animationSpeed;
  _animationTimer += _isOpened ? step : -step;
  const float opacity = engine::mathf::Clamp01(_animationTimer);
  _canvasGroup->SetAlpha(opacity);
  if (_isOpened && !_canvasGroup->Interactable() && opacity == 1) {
    SetTakesTouches(true);
    Opened.Raise();
  }
  if (engine::SettingsStore::Instance().GetInt(kHudHiddenKey, 0) == 1) _canvasGroup->SetAlpha(0);
}

}  // namespace game
