// Plays the sound effects in answer to game events.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class SFXController : public engine::Component {
 public:
  // channels
  static inline engine::Channel<bool> SoundEffectsEnabled{"SFXController.SoundEffectsEnabled"};
};

}  // namespace game
