// The button that opens the skin shop.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class OpenShopButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> RequestShopWindow{"OpenShopButton.RequestShopWindow"};
};

}  // namespace game
