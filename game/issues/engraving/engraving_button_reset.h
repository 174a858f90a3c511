// The button that starts an engraving over.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class EngravingButtonReset : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> EngravingResetRequested{"EngravingButtonReset.EngravingResetRequested"};
};

}  // namespace game
