// Makes the excess of the teeth to be shaped blink.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include <memory>

#include "engine/core/channel.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace game {

class SharpeningBlinkingMaterialController : public engine::Component {
 public:
  // channels
  static inline engine::Channel<const std::shared_ptr<engine::Material>&> BlinkingStarted{
      "SharpeningBlinkingMaterialController.BlinkingStarted"};
};

}  // namespace game
