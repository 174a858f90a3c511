// Plays the music loop.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class MusicController : public engine::Component {
 public:
  // channels
  static inline engine::Channel<bool> MusicEnabled{"MusicController.MusicEnabled"};
};

}  // namespace game
