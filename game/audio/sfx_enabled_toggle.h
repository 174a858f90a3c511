// The sound effects switch.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class SFXEnabledToggle : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> SfxToggled{"SFXEnabledToggle.SfxToggled"};
};

}  // namespace game
