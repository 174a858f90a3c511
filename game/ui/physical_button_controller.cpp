/*
 * Polls the handled keys once a frame and raises each press on one channel, where the button
 * components pick it up and click their own button. The back key first passes through the SDK's
 * core service and is raised only when that service is absent or does not use the press.
 */
#include "game/ui/physical_button_controller.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/services/qo_wrapper.h"
#include "game/services/qow_core_service.h"
#include "game/ui/window.h"

namespace game {

void PhysicalButtonController::Update() {
  for (const engine::KeyCode key : handledKeys) {
    if (!engine::Input::GetKeyDown(key)) continue;
    if (key == engine::KeyCode::Escape) {
      HandleBackButton();
      return;
    }
    ButtonPressed.Raise(key);
  }
}

void PhysicalButtonController::HandleBackButton() {
  QoWrapper* wrapper = QoWrapper::Existing();
  auto* core = wrapper != nullptr ? wrapper->gameObject().GetComponent<QoWCoreService>() : nullptr;
  if (core != nullptr && core->HandleBackPress()) return;
  ButtonPressed.Raise(engine::KeyCode::Escape);
}

void PhysicalButton::Awake() {
  _button = gameObject().GetComponent<engine::ui::Button>();
  _parentWindow = gameObject().GetComponentInParent<Window>();
  _subscriptions += PhysicalButtonController::ButtonPressed.Subscribe([this](engine::KeyCode key) { OnPressed(key); });
}

void PhysicalButton::OnPressed(engine::KeyCode key) {
  if (key != triggerKey || _button == nullptr || !_button->Interactable()) return;
  // Several buttons can share one trigger key; the open window decides which of them answers. A
  // button with no window above it never does.
  if (_parentWindow == nullptr || !_parentWindow->IsOpened()) return;
  _button->Click();
}

}  // namespace game
