// The gameplay screen's restart button: a click ends the stage without success, so it comes again.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
}

namespace game {

class RestartButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> RestartRequested{"RestartButton.RestartRequested"};

  void Awake() override;

 private:
  engine::ui::Button* _button = nullptr;
};

}  // namespace game
