/*
 * Keeps a purchase button clickable only while a purchase could start. The subscriptions made in
 * Awake update the price and the unlocking flag, and Refresh combines these with the available
 * gold. A click only raises the request channel; the button charges nothing itself.
 */
#include "game/economy/unlock_skin_button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/economy/gold_controller.h"

namespace game {

void UnlockSkinButton::Awake() {
  _button = gameObject().GetComponent<engine::ui::Button>();
  const SkinsController::KindChannels own = SkinsController::ChannelsOf(_kind);
  const SkinsController::KindChannels other =
      SkinsController::ChannelsOf(_kind == SkinKind::Tooth ? SkinKind::Gem : SkinKind::Tooth);
  // The amount sent is ignored, since Refresh needs the balance less pending charges.
  _subscriptions += GoldController::GoldAmountChanged.Subscribe([this](int) { Refresh(); });
  _subscriptions += own.priceChanged.Subscribe([this](int price) {
    _currentPrice = price;
    _priceKnown = true;
    Refresh();
  });
  _subscriptions += own.unlockingStarted.Subscribe([this] {
    _unlocking = true;
    Refresh();
  });
  // The price change that follows in the same frame refreshes it.
  _subscriptions += own.unlocked.Subscribe([this](int, int) { _unlocking = false; });
  // A purchase of the other kind promises gold away before it is charged.
  _subscriptions += other.unlockingStarted.Subscribe([this] { Refresh(); });
  if (_button != nullptr) _subscriptions += _button->onClick.Subscribe([this] { _requested.Raise(); });
  // Disables the button until the first price arrives.
  Refresh();
}

void UnlockSkinButton::Refresh() {
  if (_button == nullptr) return;
  // A price of 0 means nothing is left to buy. With 500 gold and 300 promised, a price of 250 is
  // refused.
  const bool affordable = _currentPrice != 0 && SkinsController::AvailableGold() >= _currentPrice;
  _button->SetInteractable(_priceKnown && !_unlocking && affordable);
}

}  // namespace game
