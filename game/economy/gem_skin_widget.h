// One cell of the gem skin shop (the behaviour is SkinWidget's).
#pragma once

#include "game/economy/skin_widget.h"

namespace game {

class GemSkinWidget : public SkinWidget {
 public:
  // channels
  // An owned skin's cell, or any cell but the video one, was clicked.
  static inline engine::Channel<int> RequestSkinSelected{"GemSkinWidget.RequestSkinSelected"};
  // The locked video cell was clicked: index 8.
  static inline engine::Channel<int> RequestSkinUnlockForRV{"GemSkinWidget.RequestSkinUnlockForRV"};

  GemSkinWidget() : SkinWidget(SkinKind::Gem, RequestSkinSelected, RequestSkinUnlockForRV) {}
};

}  // namespace game
