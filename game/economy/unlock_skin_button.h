// The purchase button of one kind of skin, shared by UnlockToothSkinButton and
// UnlockGemSkinButton: interactable exactly when a price has arrived, it is not 0, the gold not yet
// promised to a purchase covers it (SkinsController::AvailableGold) and no purchase of its kind is
// in flight. A click asks for a purchase; the controller decides.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/economy/skins_controller.h"

namespace engine::ui {
class Button;
}

namespace game {

class UnlockSkinButton : public engine::Component {
 public:
  SkinKind Kind() const { return _kind; }
  int CurrentPrice() const { return _currentPrice; }

  void Awake() override;

 protected:
  UnlockSkinButton(SkinKind kind, int initialPrice, engine::Channel<>& requested)
      : _kind(kind), _requested(requested), _currentPrice(initialPrice) {}

 private:
  void Refresh();

  SkinKind _kind;
  engine::Channel<>& _requested;
  engine::ui::Button* _button = nullptr;
  int _currentPrice;
  bool _priceKnown = false;  // disabled until the first price arrives, whatever the balance
  bool _unlocking = false;   // from its kind's unlocking start to that kind's own completion
};

}  // namespace game
