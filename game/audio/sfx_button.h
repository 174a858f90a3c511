// Asks for the sound of a button click by its kind.
// Only its channels are declared so far; the class is completed with its mechanics.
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
};

}  // namespace game
