// A development key for testers: F9 switches the device's network off and on, as airplane mode
// does, so the no-internet window and the offline paths show without touching the machine.
#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace game {

class DevelopmentNetworkKey : public engine::Component {
 public:
  static constexpr engine::KeyCode kKey = engine::KeyCode::F9;

  void Update() override;
};

}  // namespace game
