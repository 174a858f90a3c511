// The button that takes every gem off the stage's engravings (see engraving_button_accept.h for
// how both buttons show).
#pragma once

#include "engine/core/channel.h"
#include "game/issues/engraving/engraving_button_accept.h"

namespace game {

class EngravingButtonReset : public EngravingButton {
 public:
  // channels
  static inline engine::Channel<> EngravingResetRequested{"EngravingButtonReset.EngravingResetRequested"};

  EngravingButtonReset() : EngravingButton(125, -125) {}

 private:
  void OnClicked() override { EngravingResetRequested.Raise(); }
};

}  // namespace game
