// The music switch of the options.
#pragma once

#include "engine/core/channel.h"
#include "game/audio/switch_button.h"

namespace game {

class MusicEnabledToggle : public SwitchButton {
 public:
  // channels
  // The switch was clicked.
  static inline engine::Channel<> MusicToggle{"MusicEnabledToggle.MusicToggle"};

  void Awake() override;
};

}  // namespace game
