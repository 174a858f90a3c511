// The quit confirmation: the back key opens it unless one of the pop-ups it is told about is open
// (the back key closes that one instead). Its quit button ends the game.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine::ui {
class Button;
}

namespace game {

class Window;

class QuitGameWindow : public engine::Component {
 public:
  // authored: the windows whose own back-key button takes the press while they are open
  std::vector<Window*> blockingPopUps;

  void Awake() override;

 private:
  void OnBackKey();

  Window* _window = nullptr;
};

class QuitGameButton : public engine::Component {
 public:
  void Awake() override;

 private:
  engine::ui::Button* _button = nullptr;
};

}  // namespace game
