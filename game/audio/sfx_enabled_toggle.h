// The sound effects switch of the options.
#pragma once

#include "engine/core/channel.h"
#include "game/audio/switch_button.h"

namespace game {

class SFXEnabledToggle : public SwitchButton {
 public:
  // channels
  // The switch was clicked.
  static inline engine::Channel<> SfxToggled{"SFXEnabledToggle.SfxToggled"};

  void Awake() override;
};

}  // namespace game
