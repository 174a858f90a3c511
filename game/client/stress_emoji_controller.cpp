/*
 * Picks one of three configured sprites for the stress level and hands it to the image on each
 * announcement.
 */
#include "game/client/stress_emoji_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "game/client/stress_controller.h"
#include "game/config/stress_config.h"

namespace game {

const std::shared_ptr<const engine::Sprite>& StressEmojiController::FaceFor(const StressConfig& config, float level) {
  // The bounds are tested in rising order, so smallStressValue must lie below mediumStressValue
  // for the medium face to appear. With bounds 0.3 and 0.7, level 0.3 is small, 0.5 medium and
  // 0.71 high.
  if (level <= config.smallStressValue) return config.smallStressEmoji;
  if (level <= config.mediumStressValue) return config.mediumStressEmoji;
  return config.highStressEmoji;
}

void StressEmojiController::Awake() {
  _config = &gameObject().runtime().container().Resolve<StressConfig>();
  _image = gameObject().GetComponent<engine::ui::Image>();
  _subscriptions += StressController::LevelChanged.Subscribe([this](float level) { OnLevelChanged(level); });
}

void StressEmojiController::OnLevelChanged(float level) {
  if (_image != nullptr) _image->SetSprite(FaceFor(*_config, level));
}

}  // namespace game
