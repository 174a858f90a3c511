// The way into the SDK's promotion of our other games: a button on the menu and a call other code
// may use. Without the promotion service both do nothing beyond the wrapper's error lines.
#pragma once

#include <string>

#include "engine/core/function.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
}

namespace game {

// Sits on a button; a click opens the promotion at its location.
class UI_MoreAppsButton : public engine::Component {
 public:
  // authored
  std::string location = "Main";
  // Runs when the promotion closes (never when it could not open).
  engine::Function<void()> onClose;

  void OnMoreAppsClick();

  // lifecycle
  void Awake() override;

 private:
  engine::ui::Button* moreAppsButton = nullptr;
};

class MoreApps : public engine::Component {
 public:
  static constexpr const char* kLocation = "moreApps";
  void ShowMoreApps(engine::Function<void()> onContinueAction);
};

}  // namespace game
