// The device keys the game handles. The back key (Escape) goes to the SDK first, which may use it to
// close one of its own screens; only a press it leaves is reported. In the handled list, the back key
// ends the walk for its frame, so keys listed after it wait for the next one.
#pragma once

#include <vector>

#include "engine/core/channel.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
}

namespace game {

class PhysicalButtonController : public engine::Component {
 public:
  // channels
  static inline engine::Channel<engine::KeyCode> ButtonPressed{"PhysicalButtonController.ButtonPressed"};

  // authored, walked in this order
  std::vector<engine::KeyCode> handledKeys{engine::KeyCode::Escape};

  void Update() override;

 private:
  void HandleBackButton();
};

// A key that clicks its button (by default the back key on a pop-up's close button): only while the
// button's own flag is set and the window it sits in is open.
class Window;

class PhysicalButton : public engine::Component {
 public:
  engine::KeyCode triggerKey = engine::KeyCode::Escape;

  void Awake() override;

 private:
  void OnPressed(engine::KeyCode key);

  engine::ui::Button* _button = nullptr;
  Window* _parentWindow = nullptr;
};

}  // namespace game
