// A gem set into an engraving.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class GemView : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> Attached{"GemView.Attached"};
};

}  // namespace game
