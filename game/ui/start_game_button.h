// The main menu's start button: a click asks the stage flow to start the waiting stage.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
}

namespace game {

class StartGameButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> RequestGameStart{"StartGameButton.RequestGameStart"};

  void Awake() override;

 private:
  engine::ui::Button* _button = nullptr;
};

}  // namespace game
