// The buttons whose click is one request on their own channel.
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/ui/open_shop_button.h"
#include "game/ui/restart_button.h"
#include "game/ui/start_game_button.h"

namespace game {

namespace {
// The button on the component's own object, its click raising `channel`.
engine::ui::Button* RaiseOnClick(engine::Component& component, engine::Channel<>& channel,
                                 engine::Subscriptions& subscriptions) {
  auto* button = component.gameObject().GetComponent<engine::ui::Button>();
  if (button != nullptr) subscriptions += button->onClick.Subscribe([&channel] { channel.Raise(); });
  return button;
}
}  // namespace

void StartGameButton::Awake() { _button = RaiseOnClick(*this, RequestGameStart, _subscriptions); }

void RestartButton::Awake() { _button = RaiseOnClick(*this, RestartRequested, _subscriptions); }

void OpenShopButton::Awake() { _button = RaiseOnClick(*this, RequestShopWindow, _subscriptions); }

}  // namespace game
