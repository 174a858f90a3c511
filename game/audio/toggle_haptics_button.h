// The vibration switch: a button whose picture shows whether haptics are on. A click flips the
// stored "HapticsEnabled" and tells the haptics controller; it vibrates nothing by itself.
#pragma once

#include <memory>

#include "engine/core/channel.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class ToggleHapticsButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<bool> HapticsToggled{"ToggleHapticsButton.HapticsToggled"};

  // authored
  engine::ui::Image* image = nullptr;  // the picture on the button; the object's own image when unset
  std::shared_ptr<const engine::Sprite> activeSprite;
  std::shared_ptr<const engine::Sprite> inactiveSprite;

  // lifecycle: finds its button, reads the stored switch and shows it
  void Awake() override;

  bool CurrentlyActive() const { return _currentlyActive; }
  void OnClick();

 private:
  void ShowState();

  engine::ui::Button* _button = nullptr;
  bool _currentlyActive = false;
};

}  // namespace game
