/*
 * Update polls two keys and gives Flip the window to toggle and the one to close first;
 * DebugButtonAction forwards clicks to a stored callable.
 */
#include "game/debug/debug_window_keys.h"

#include "engine/ui/button.h"
#include "game/ui/window.h"

namespace game {

void DebugWindowKeys::Update() {
  if (engine::Input::GetKeyDown(kFeaturesKey)) Flip(featuresWindow, inspectorWindow);
  if (engine::Input::GetKeyDown(kInspectorKey)) Flip(inspectorWindow, featuresWindow);
}

void DebugWindowKeys::Flip(Window* window, Window* other) {
  if (window == nullptr) return;
  if (window->IsOpened()) {
    window->Close();
    return;
  }
  if (other != nullptr && other->IsOpened()) other->Close();
  window->Open();
}

void DebugButtonAction::Awake() {
  if (button != nullptr)
    _subscriptions += button->onClick.Subscribe([this] {
      // Checked at click time, so an empty action makes the click harmless.
      if (action) action();
    });
}

}  // namespace game
