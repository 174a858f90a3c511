// The button that buys a random gem skin.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class UnlockGemSkinButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> UnlockGemSkinRequested{"UnlockGemSkinButton.UnlockGemSkinRequested"};
};

}  // namespace game
