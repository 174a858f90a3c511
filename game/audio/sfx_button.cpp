/*
 * Turns a click into at most one sound request. isPositive starts true and is tested first, so
 * other kinds must clear it to be heard.
 */
#include "game/audio/sfx_button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace game {

void SFXButton::Awake() {
  if (auto* button = gameObject().GetComponent<engine::ui::Button>())
    _subscriptions += button->onClick.Subscribe([this] { OnClick(); });
}

void SFXButton::OnClick() const {
  if (isPositive)
    RequestPositiveSoundEffect.Raise();
  else if (isNegative)
    RequestNegativeSoundEffect.Raise();
  else if (isPurchase)
    RequestPurchaseSoundEffect.Raise();
}

}  // namespace game
