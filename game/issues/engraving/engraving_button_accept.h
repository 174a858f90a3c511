// The button that accepts an engraving.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class EngravingButtonAccept : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> EngravingAcceptRequested{"EngravingButtonAccept.EngravingAcceptRequested"};
};

}  // namespace game
