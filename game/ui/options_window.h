// The options window; the tool stays still while it is open.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class OptionsWindow : public engine::Component {
 public:
  // channels
  static inline engine::Channel<bool> RequestToolMovementLock{"OptionsWindow.RequestToolMovementLock"};
};

}  // namespace game
