// The player's gold and the gold of each stage.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class GoldController : public engine::Component {
 public:
  // channels
  static inline engine::Channel<int> RequestFloatingLabel{"GoldController.RequestFloatingLabel"};
  static inline engine::Channel<int> GoldAmountChanged{"GoldController.GoldAmountChanged"};
  static inline engine::Channel<int> StageGoldDefined{"GoldController.StageGoldDefined"};
  static inline engine::Channel<> GoldDoubled{"GoldController.GoldDoubled"};
};

}  // namespace game
