/*
 * Keeps one material pulsing between two configured colours and hands it out when the cleaning
 * stage turns to ShapeChange. Start makes the material, Update recolours it every frame, and the
 * stage change only announces it.
 */
#include "game/issues/shaping/sharpening_blinking_material_controller.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/sharpening_config.h"
#include "game/teeth/teeth_controller.h"

namespace game {

void SharpeningBlinkingMaterialController::Awake() {
  _config = &gameObject().runtime().container().Resolve<SharpeningConfig>();
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](ToothIssueDefinition current, ToothIssueDefinition previous, int count) {
        OnCleaningStateChanged(current, previous, count);
      });
}

// A clone is recoloured, so the configured material keeps its own colour. Update uses the instance
// unchecked and relies on this having run.
void SharpeningBlinkingMaterialController::Start() {
  // The shipped tuning always names one; a tuning made in code may not.
  _materialInstance = _config->fragmentBlinkingMaterial != nullptr ? _config->fragmentBlinkingMaterial->Clone()
                                                                   : std::make_shared<engine::Material>("Blinking");
}

void SharpeningBlinkingMaterialController::Update() {
  // Sine's -1 to 1 becomes a blend of 0 to 1: a sine of 0 gives 0.5, midway between the colours.
  const float blend =
      std::sin(static_cast<float>(engine::Time::SinceStart()) * _config->blinkingFrequency) * 0.5f + 0.5f;
  _materialInstance->SetColor(engine::Lerp(_config->materialBlinkColor1, _config->materialBlinkColor2, blend));
}

void SharpeningBlinkingMaterialController::OnCleaningStateChanged(ToothIssueDefinition current,
                                                                  ToothIssueDefinition /*previous*/,
                                                                  int /*brokenTeethAmount*/) {
  // A stage change arriving before Start has made the material announces nothing.
  if (current != ToothIssueDefinition::ShapeChange || _materialInstance == nullptr) return;
  BlinkingStarted.Raise(_materialInstance);
}

}  // namespace game
