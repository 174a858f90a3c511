// An on/off button of the options whose picture shows the switch's state. Bind wires the usual
// kind: a click asks for the switch and the picture follows the state its controller announces.
// It reads the stored state when it is created too, so a button made after the controller's first
// announcement still shows the right picture.
#pragma once

#include <memory>

#include "engine/core/channel.h"
#include "engine/core/function.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class SwitchButton : public engine::Component {
 public:
  // authored; the image defaults to the one on the button's object
  engine::ui::Image* image = nullptr;
  std::shared_ptr<const engine::Sprite> activeSprite;
  std::shared_ptr<const engine::Sprite> inactiveSprite;

  bool CurrentlyActive() const { return _currentlyActive; }

 protected:
  // Clicks raise `toggle`; `enabled` and `storedEnabled` give the state shown.
  void Bind(engine::Channel<>& toggle, engine::Channel<bool>& enabled, bool storedEnabled);
  // Finds the picture (when not authored) and the button, whose clicks call `onClick`.
  void WireButton(engine::Function<void()> onClick);
  void Show(bool enabled);

 private:
  engine::ui::Button* _button = nullptr;
  bool _currentlyActive = true;
};

}  // namespace game
