// The options screen (sound, music, vibration, privacy and terms): the tool stays still while it
// is open, so a tap on a switch never drags it.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class Window;

class OptionsWindow : public engine::Component {
 public:
  // channels
  static inline engine::Channel<bool> RequestToolMovementLock{"OptionsWindow.RequestToolMovementLock"};

  void Awake() override;

 private:
  Window* _parentWindow = nullptr;
};

}  // namespace game
