// One cell of the gem skin shop.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class GemSkinWidget : public engine::Component {
 public:
  // channels
  static inline engine::Channel<int> RequestSkinSelected{"GemSkinWidget.RequestSkinSelected"};
  static inline engine::Channel<int> RequestSkinUnlockForRV{"GemSkinWidget.RequestSkinUnlockForRV"};
};

}  // namespace game
