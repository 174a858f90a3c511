// The button that buys a random tooth skin (the behaviour is UnlockSkinButton's).
#pragma once

#include <limits>

#include "game/economy/unlock_skin_button.h"

namespace game {

class UnlockToothSkinButton : public UnlockSkinButton {
 public:
  // channels
  static inline engine::Channel<> UnlockToothSkinRequested{"UnlockToothSkinButton.UnlockToothSkinRequested"};

  UnlockToothSkinButton()
      : UnlockSkinButton(SkinKind::Tooth, std::numeric_limits<int>::max(), UnlockToothSkinRequested) {}
};

}  // namespace game
