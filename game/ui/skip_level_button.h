// The gameplay screen's skip button: it offers a rewarded video, and a video watched to the end
// skips the stage (it counts as won). It shows only while a video can be offered; its screen asks
// it to look again each time it opens. A click that finds no video after all (offline, none ready,
// no service) leaves it hidden, never shown and dead.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
}

namespace game {

class SkipLevelButton : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> SkipLevelRequested{"SkipLevelButton.SkipLevelRequested"};

  // Shows the button's object when a video can be offered, hides it otherwise.
  void Refresh();

  void Awake() override;
  void OnEnable() override { Refresh(); }

 private:
  void OnClick();

  engine::ui::Button* _btn = nullptr;
};

}  // namespace game
