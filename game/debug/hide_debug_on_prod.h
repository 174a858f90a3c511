// Keeps debug objects out of release builds: deactivates its own object when created unless the
// game runs as a development build (the debug preset, or --dev).
#pragma once

#include "engine/scene/component.h"

namespace game {

class HideDebugOnProd : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace game
