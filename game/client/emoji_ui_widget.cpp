/*
 * Plays a timed scale animation for one emoji. Awake sets the object to zero size and subscribes
 * Show to the channel of its side; Show copies the sprite in and restarts the timer; Advance then
 * turns the elapsed time into a scale each frame until the three phases have run out.
 */
#include "game/client/emoji_ui_widget.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "game/client/emojis_controller.h"
#include "game/config/emojis_config.h"

namespace game {

void EmojiUIWidget::Awake() {
  _config = &gameObject().runtime().container().Resolve<EmojisConfig>();
  _transformCached = &gameObject().transform();
  _transformCached->SetLocalScale({0, 0, 0});
  if (emojiImage == nullptr) emojiImage = gameObject().GetComponent<engine::ui::Image>();
  _sprite = std::make_shared<engine::Sprite>();
  auto& channel = isLeft ? EmojisController::RequesteEmojiOnLeft : EmojisController::RequesteEmojiOnRight;
  _subscriptions += channel.Subscribe([this](const engine::Sprite& sprite) { Show(sprite); });
}

void EmojiUIWidget::Show(const engine::Sprite& sprite) {
  *_sprite = sprite;
  if (emojiImage != nullptr) emojiImage->SetSprite(_sprite);
  _timer = 0;
  _showing = true;
  // The first step comes with the request, as a timed sequence's would.
  Advance();
}

void EmojiUIWidget::Update() {
  if (_showing) Advance();
}

void EmojiUIWidget::Advance() {
  const float appear = _config->appearAniamtionTime;
  const float stay = _config->stayAnimationTime;
  const float total = appear + stay + _config->hideAnimationTime;
  _timer += engine::Time::DeltaTime();
  float scale = 0;
  // Tested first, so the step past the end leaves the scale at 0. A phase of zero length is not
  // divided by, because its branch cannot be reached.
  if (_timer >= total) {
    _showing = false;
  } else if (_timer < appear) {
    scale = _timer / appear;
  } else if (_timer < appear + stay) {
    scale = 1;
  } else {
    // With appear 0.2, stay 1 and hide 0.4 the total is 1.6, so at 1.4 the scale is 0.2 / 0.4 =
    // 0.5.
    scale = (total - _timer) / _config->hideAnimationTime;
  }
  _transformCached->SetLocalScale({scale, scale, scale});
}

}  // namespace game
