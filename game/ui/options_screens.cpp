// The options screen, its links, and the quit confirmation.
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/ui/link_buttons.h"
#include "game/ui/options_window.h"
#include "game/ui/physical_button_controller.h"
#include "game/ui/quit_game_window.h"
#include "game/ui/window.h"

namespace game {

void OptionsWindow::Awake() {
  _parentWindow = gameObject().GetComponent<Window>();
  if (_parentWindow == nullptr) return;
  // The lock is tied to the window's own Opened and Closed channels, so it follows the window
  // whichever control opened or closed it.
  _subscriptions += _parentWindow->Opened.Subscribe([] { RequestToolMovementLock.Raise(true); });
  _subscriptions += _parentWindow->Closed.Subscribe([] { RequestToolMovementLock.Raise(false); });
}

void QuitGameWindow::Awake() {
  _window = gameObject().GetComponent<Window>();
  _subscriptions += PhysicalButtonController::ButtonPressed.Subscribe([this](engine::KeyCode key) {
    if (key == engine::KeyCode::Escape) OnBackKey();
  });
}

void QuitGameWindow::OnBackKey() {
  // One open entry is enough to drop the press. Null entries in the authored list are skipped, and
  // with an empty list each back press reaches the confirmation.
  for (const Window* popUp : blockingPopUps)
    if (popUp != nullptr && popUp->IsOpened()) return;
  if (_window != nullptr) _window->Open();
}

void QuitGameButton::Awake() {
  _button = gameObject().GetComponent<engine::ui::Button>();
  if (_button != nullptr) _subscriptions += _button->onClick.Subscribe([] { engine::Application::Quit(); });
}

namespace {
// Finds the button on the component's own object, binds its click and hands it back, or returns
// null and binds nothing when there is none.
engine::ui::Button* OpenOnClick(engine::Component& component, const std::string& url,
                                engine::Subscriptions& subscriptions) {
  auto* button = component.gameObject().GetComponent<engine::ui::Button>();
  // The lambda holds a reference to the string, so pass a member of the component that owns the
  // subscriptions, never a temporary. The address is read at the click, so a later change to _url
  // still takes effect.
  if (button != nullptr) subscriptions += button->onClick.Subscribe([&url] { OpenBrowser(url); });
  return button;
}
}  // namespace

void PrivacyPolicyButton::Awake() { _button = OpenOnClick(*this, _url, _subscriptions); }

void TermsOfServiceButton::Awake() { _button = OpenOnClick(*this, _url, _subscriptions); }

}  // namespace game
