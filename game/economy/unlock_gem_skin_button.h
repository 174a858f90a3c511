// The button that buys a random gem skin (the behaviour is UnlockSkinButton's).
#pragma once

#include "game/economy/unlock_skin_button.h"

namespace game {

class UnlockGemSkinButton : public UnlockSkinButton {
 public:
  // channels
  static inline engine::Channel<> UnlockGemSkinRequested{"UnlockGemSkinButton.UnlockGemSkinRequested"};

  UnlockGemSkinButton() : UnlockSkinButton(SkinKind::Gem, 0, UnlockGemSkinRequested) {}
};

}  // namespace game
