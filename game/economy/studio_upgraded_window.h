// The window that shows a new studio upgrade.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class StudioUpgradedWindow : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> DoubleRewardRequested{"StudioUpgradedWindow.DoubleRewardRequested"};
  static inline engine::Channel<> UpgradeClaimed{"StudioUpgradedWindow.UpgradeClaimed"};
};

}  // namespace game
