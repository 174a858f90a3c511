/*
 * Redraws one image whenever a stress level is announced, using the level both as the fill and as
 * the blend factor between two configured colours.
 */
#include "game/client/stress_bar_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "game/client/stress_controller.h"
#include "game/config/stress_config.h"

namespace game {

void StressBarController::Awake() {
  _config = &gameObject().runtime().container().Resolve<StressConfig>();
  _image = gameObject().GetComponent<engine::ui::Image>();
  _subscriptions += StressController::LevelChanged.Subscribe([this](float level) { OnLevelChanged(level); });
}

void StressBarController::OnLevelChanged(float level) {
  if (_image == nullptr) return;
  _image->SetFillAmount(level);
  // At level 0.25 the colour lies a quarter of the way from lowStressColor to highStressColor.
  _image->SetColor(engine::Lerp(_config->lowStressColor, _config->highStressColor, level));
}

}  // namespace game
