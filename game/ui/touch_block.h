// The touch shield between a finish and the stage-finished screen: from the finish until the screen
// is fully open it takes the touches that land on it, so a player still dragging the tool cannot tap
// through to what lies under it.
#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

class TouchBlock : public engine::Component {
 public:
  void Toggle(bool on);
  bool IsOn() const { return _on; }

  void Awake() override;

 private:
  engine::ui::CanvasGroup* _cg = nullptr;
  bool _on = false;
};

}  // namespace game
