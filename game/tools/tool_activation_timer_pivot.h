// A node on the tool that reports, every frame, where it is on screen in the main camera's
// viewport (0..1 across the screen), for widgets that want to sit by the tool.
#pragma once

#include "engine/core/channel.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class ToolActivationTimerPivot : public engine::Component {
 public:
  // channels
  static inline engine::Channel<engine::Vector3> PositionChanged{"ToolActivationTimerPivot.PositionChanged"};

  // With no main camera nothing is reported.
  void Update() override;
};

}  // namespace game
