// A golden grill sprayed onto a tooth piece by piece.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class GoldenGrills : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> ProgressChanged{"GoldenGrills.ProgressChanged"};
  static inline engine::Channel<> Removed{"GoldenGrills.Removed"};
};

}  // namespace game
