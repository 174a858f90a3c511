// Keeps room for the sponsor's banner at the screen edge: its image's rectangle takes the pixel
// height of a 50-point banner at this screen's density, keeping its width.
#pragma once

#include "engine/scene/component.h"

namespace game {

class SetBannerHeight : public engine::Component {
 public:
  // The screen's dots per inch x 50 / 160, rounded to the nearest pixel.
  static float GetBannerHeight();

  void Start() override;
};

}  // namespace game
