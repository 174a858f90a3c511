// One emoji bubble, on the left or the right of the screen: it listens to its side's channel,
// shows the face it is given, grows in, stays and shrinks away. A new face while one is showing
// starts the bubble over.
#pragma once

#include <memory>

#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

struct EmojisConfig;

class EmojiUIWidget : public engine::Component {
 public:
  // authored
  engine::ui::Image* emojiImage = nullptr;  // the object's own image when unset
  bool isLeft = true;                       // the left channel when true, the right one otherwise

  // lifecycle: resolves its config, hides the bubble and subscribes
  void Awake() override;
  void Update() override;

  void Show(const engine::Sprite& sprite);
  bool Showing() const { return _showing; }

 private:
  void Advance();

  const EmojisConfig* _config = nullptr;
  engine::Transform* _transformCached = nullptr;
  // The face shown, copied in: the channel lends its sprite for the call only.
  std::shared_ptr<engine::Sprite> _sprite;
  float _timer = 0;
  bool _showing = false;
};

}  // namespace game
