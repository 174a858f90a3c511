// The vibration switch: a button whose picture shows whether haptics are on. A click flips the
// stored "HapticsEnabled" and tells the haptics controller; it vibrates nothing by itself.
#pragma once

#include "engine/core/channel.h"
#include "game/audio/switch_button.h"

namespace game {

class ToggleHapticsButton : public SwitchButton {
 public:
  // channels
  static inline engine::Channel<bool> HapticsToggled{"ToggleHapticsButton.HapticsToggled"};

  // lifecycle: finds its button, reads the stored switch and shows it
  void Awake() override;

  void OnClick();
};

}  // namespace game
