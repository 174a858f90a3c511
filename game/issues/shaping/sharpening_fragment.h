// One piece of a tooth being shaped; the payload says whether it was excess.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class SharpeningFragment : public engine::Component {
 public:
  // channels
  static inline engine::Channel<bool> Removed{"SharpeningFragment.Removed"};
};

}  // namespace game
