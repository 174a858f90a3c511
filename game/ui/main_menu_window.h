// The start screen: open while a requested stage waits for the player, closed once it starts.
#pragma once

#include "engine/scene/component.h"

namespace game {

class Window;

class MainMenuWindow : public engine::Component {
 public:
  void Awake() override;

 private:
  Window* _targetWindow = nullptr;
};

}  // namespace game
