// A cavity in a tooth, filled while the filler touches it.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class Hole : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> FillingUp{"Hole.FillingUp"};
  static inline engine::Channel<float> ProgressChanged{"Hole.ProgressChanged"};
  static inline engine::Channel<> Removed{"Hole.Removed"};
};

}  // namespace game
