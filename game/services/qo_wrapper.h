// The service wrapper over the publisher SDK.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class QoWrapper : public engine::Component {
 public:
  // channels
  static inline engine::Channel<> QoWrapperReady{"QoWrapper.QoWrapperReady"};
};

}  // namespace game
