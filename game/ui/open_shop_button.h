// The main menu's shop button: a click asks for the skin shop.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
}

namespace game {

class OpenShopButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> RequestShopWindow{"OpenShopButton.RequestShopWindow"};

  void Awake() override;

 private:
  engine::ui::Button* _button = nullptr;
};

}  // namespace game
