// The screen that celebrates a finished stage.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class StageFinishedWindow : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> BecameActive{"StageFinishedWindow.BecameActive"};
};

}  // namespace game
