// A bracket on a tooth, wired to its neighbours once attached.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class Braces : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> Attached{"Braces.Attached"};
  static inline engine::Channel<Braces&, int> RegisterAsNeighbour{"Braces.RegisterAsNeighbour"};
};

}  // namespace game
