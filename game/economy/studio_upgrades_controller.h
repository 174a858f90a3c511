// The studio's upgrade bar and the decorations it unlocks.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

// One studio decoration with its cost; completed with the upgrades.
struct StudioUpgrade;

class StudioUpgradesController : public engine::Component {
 public:
  // channels
  static inline engine::Channel<int, int> ProgressChanged{"StudioUpgradesController.ProgressChanged"};
  static inline engine::Channel<StudioUpgrade&, bool> StudioUpgraded{"StudioUpgradesController.StudioUpgraded"};
  static inline engine::Channel<StudioUpgrade&> UpgradeDoubled{"StudioUpgradesController.UpgradeDoubled"};
};

}  // namespace game
