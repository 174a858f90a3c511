// The stage-finished screen's continue button.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class ContinueButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> RequestNextStage{"ContinueButton.RequestNextStage"};
};

}  // namespace game
