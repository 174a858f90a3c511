// The gameplay screen's restart button.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class RestartButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> RestartRequested{"RestartButton.RestartRequested"};
};

}  // namespace game
