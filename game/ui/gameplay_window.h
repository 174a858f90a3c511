// The screen over the mouth while a stage is played: open from the start to the finish. Each
// opening asks its skip button whether a video can be offered now.
#pragma once

#include "engine/scene/component.h"

namespace game {

class SkipLevelButton;
class Window;

class GameplayWindow : public engine::Component {
 public:
  void Awake() override;

 private:
  Window* _targetWindow = nullptr;
  SkipLevelButton* _rvButton = nullptr;
};

}  // namespace game
