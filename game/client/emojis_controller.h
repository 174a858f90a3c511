// The emoji bubbles beside the client's face.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include "engine/core/channel.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace game {

class EmojisController : public engine::Component {
 public:
  // channels
  static inline engine::Channel<const engine::Sprite&> RequesteEmojiOnLeft{"EmojisController.RequesteEmojiOnLeft"};
  static inline engine::Channel<const engine::Sprite&> RequesteEmojiOnRight{"EmojisController.RequesteEmojiOnRight"};
};

}  // namespace game
