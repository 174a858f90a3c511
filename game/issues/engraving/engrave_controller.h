// Keeps the accuracy of the stage's engravings.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class EngraveController : public engine::Component {
 public:
  // channels
  static inline engine::Channel<float> TotalAccuracyChanged{"EngraveController.TotalAccuracyChanged"};
};

}  // namespace game
