// Simulates the analytics back end's A/B answers in development runs.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include <string>

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/base/key_value_pairs.h"

namespace game {

// Development-only channels: they start with no handler at all.

class AbTestSimulator : public engine::Component {
 public:
  // channels
  static inline engine::Channel<bool> OnDeltaDnaReadyEvent{"AbTestSimulator.OnDeltaDnaReadyEvent",
                                                           engine::NoInitialHandler{}};
  static inline engine::Channel<const std::string&, const game::KeyValuePairs*> OnEngagementRequestComplete{
      "AbTestSimulator.OnEngagementRequestComplete", engine::NoInitialHandler{}};
};

}  // namespace game
