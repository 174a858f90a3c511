// A tooth to be filed into shape.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class Sharpening : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> Removed{"Sharpening.Removed"};
};

}  // namespace game
