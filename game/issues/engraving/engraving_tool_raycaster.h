// Places gems where the engraver points.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace game {

class EngravingToolRaycaster : public engine::Component {
 public:
  // channels
  static inline engine::Channel<engine::Transform&> GemPlaced{"EngravingToolRaycaster.GemPlaced"};
};

}  // namespace game
