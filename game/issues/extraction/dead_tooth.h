// A decayed tooth that is pulled and replaced by a new one.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class DeadTooth : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> RemovingStarted{"DeadTooth.RemovingStarted"};
  static inline engine::Channel<float> ProgressChanged{"DeadTooth.ProgressChanged"};
  static inline engine::Channel<> Pulled{"DeadTooth.Pulled"};
  static inline engine::Channel<> Removed{"DeadTooth.Removed"};
};

}  // namespace game
