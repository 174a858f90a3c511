// The button that skips a stage after a rewarded video.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class SkipLevelButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> SkipLevelRequested{"SkipLevelButton.SkipLevelRequested"};
};

}  // namespace game
