// One cell of the tooth skin shop (the behaviour is SkinWidget's).
#pragma once

#include "game/economy/skin_widget.h"

namespace game {

class ToothSkinWidget : public SkinWidget {
 public:
  // channels
  // An owned skin's cell, or any cell but the video one, was clicked.
  static inline engine::Channel<int> RequestSkinSelected{"ToothSkinWidget.RequestSkinSelected"};
  // The locked video cell was clicked: index 8.
  static inline engine::Channel<int> RequestSkinUnlockForRV{"ToothSkinWidget.RequestSkinUnlockForRV"};

  ToothSkinWidget() : SkinWidget(SkinKind::Tooth, RequestSkinSelected, RequestSkinUnlockForRV) {}
};

}  // namespace game
