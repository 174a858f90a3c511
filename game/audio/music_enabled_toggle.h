// The music switch.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class MusicEnabledToggle : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> MusicToggle{"MusicEnabledToggle.MusicToggle"};
};

}  // namespace game
