/*
 * Turns each stage request into an alpha of 0 or 1 on the canvas group that Awake caches.
 */
#include "game/client/stress_widget_controller.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "game/config/stage_config.h"
#include "game/stages/stages_controller.h"

namespace game {

void StressWidgetController::Awake() {
  // Looked up before subscribing, so a request finds the pointer already set; if it is null, the
  // handler does nothing.
  _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
  _subscriptions += StagesController::RequestStageSpawn.Subscribe(
      [this](int stageId, const StageConfig& config) { OnRequestStageSpawn(stageId, config); });
}

void StressWidgetController::OnRequestStageSpawn(int /*stageId*/, const StageConfig& config) {
  if (_canvasGroup != nullptr) _canvasGroup->SetAlpha(config.stress == 0 ? 0.0f : 1.0f);
}

}  // namespace game
