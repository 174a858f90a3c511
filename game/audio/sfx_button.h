// Asks for the sound of a button click by its kind: positive first, then negative, then purchase.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class SFXButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> RequestPositiveSoundEffect{"SFXButton.RequestPositiveSoundEffect"};
  static inline engine::Channel<> RequestNegativeSoundEffect{"SFXButton.RequestNegativeSoundEffect"};
  static inline engine::Channel<> RequestPurchaseSoundEffect{"SFXButton.RequestPurchaseSoundEffect"};

  bool isPositive = true;
  bool isNegative = false;
  bool isPurchase = false;

  void Awake() override;

 private:
  void OnClick() const;
};

}  // namespace game
