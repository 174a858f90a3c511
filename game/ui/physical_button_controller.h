// Reports the device keys the game handles (the back key).
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace game {

class PhysicalButtonController : public engine::Component {
 public:
  // channels
  static inline engine::Channel<engine::KeyCode> ButtonPressed{"PhysicalButtonController.ButtonPressed"};
};

}  // namespace game
