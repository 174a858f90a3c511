// The button that buys a random tooth skin.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class UnlockToothSkinButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> UnlockToothSkinRequested{"UnlockToothSkinButton.UnlockToothSkinRequested"};
};

}  // namespace game
