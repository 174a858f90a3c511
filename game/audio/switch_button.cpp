/*
 * Links a button to an on/off state held elsewhere: in Bind the click only raises a channel, and
 * the picture changes when the new state is announced.
 */
#include "game/audio/switch_button.h"

#include "engine/core/function.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

void SwitchButton::Bind(engine::Channel<>& toggle, engine::Channel<bool>& enabled, bool storedEnabled) {
  // The handler keeps a reference, so the channel must outlive this subscription.
  WireButton([&toggle] { toggle.Raise(); });
  _subscriptions += enabled.Subscribe([this](bool on) { Show(on); });
  Show(storedEnabled);
}

void SwitchButton::WireButton(engine::Function<void()> onClick) {
  if (image == nullptr) image = gameObject().GetComponent<engine::ui::Image>();
  _button = gameObject().GetComponent<engine::ui::Button>();
  if (_button != nullptr) _subscriptions += _button->onClick.Subscribe(std::move(onClick));
}

void SwitchButton::Show(bool enabled) {
  _currentlyActive = enabled;
  // The state is recorded even without an image, so CurrentlyActive stays right.
  if (image != nullptr) image->SetSprite(enabled ? activeSprite : inactiveSprite);
}

}  // namespace game
