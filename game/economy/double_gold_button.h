// The reward claim button that multiplies the stage's gold after a video.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class DoubleGoldButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> MultiplyGoldRequested{"DoubleGoldButton.MultiplyGoldRequested"};
};

}  // namespace game
