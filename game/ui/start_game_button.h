// The main menu's start button.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class StartGameButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> RequestGameStart{"StartGameButton.RequestGameStart"};
};

}  // namespace game
