// An engraving drawn on a tooth and set with gems.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class Engraving : public engine::Component {
 public:
  // channels
  static inline engine::Channel<float> Fixed{"Engraving.Fixed"};
};

}  // namespace game
