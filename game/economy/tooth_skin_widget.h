// One cell of the tooth skin shop.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class ToothSkinWidget : public engine::Component {
 public:
  // channels
  static inline engine::Channel<int> RequestSkinSelected{"ToothSkinWidget.RequestSkinSelected"};
  static inline engine::Channel<int> RequestSkinUnlockForRV{"ToothSkinWidget.RequestSkinUnlockForRV"};
};

}  // namespace game
