// The keys that open the debug windows in development builds: F9 the feature toggles, F10 the
// configuration inspector; the same key closes it again. Opening one closes the other.
#pragma once

#include "engine/core/function.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
}

namespace game {

class Window;

class DebugWindowKeys : public engine::Component {
 public:
  static constexpr engine::KeyCode kFeaturesKey = engine::KeyCode::F9;
  static constexpr engine::KeyCode kInspectorKey = engine::KeyCode::F10;

  Window* featuresWindow = nullptr;
  Window* inspectorWindow = nullptr;

  void Update() override;

 private:
  void Flip(Window* window, Window* other);
};

// A debug window's button doing one thing (close, reset) when clicked.
class DebugButtonAction : public engine::Component {
 public:
  engine::ui::Button* button = nullptr;
  engine::Function<void()> action;

  void Awake() override;
};

}  // namespace game
