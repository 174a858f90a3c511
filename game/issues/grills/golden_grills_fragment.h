// One piece of a golden grill.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class GoldenGrillsFragment : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> Removed{"GoldenGrillsFragment.Removed"};
};

}  // namespace game
