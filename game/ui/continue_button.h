// The stage-finished screen's continue button: it reads "Next level" after a success (or a skip)
// and "Try again" after a failure, and requests the next (or the same) stage. It ignores clicks
// during the first second after its window opened, so a tap meant for the celebration does not
// skip the screen.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class Window;

class ContinueButton : public engine::Component {
 public:
  static constexpr const char* kNextText = "Next level";
  static constexpr const char* kRetryText = "Try again";

  // channels
  static inline engine::Channel<> RequestNextStage{"ContinueButton.RequestNextStage"};

  void Awake() override;
  void Update() override;

 private:
  void OnClick();

  engine::ui::Button* _button = nullptr;
  Window* _parentWindow = nullptr;
  engine::ui::Text* _label = nullptr;
  float _interactiveTimer = 1;
};

}  // namespace game
