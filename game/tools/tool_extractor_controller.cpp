/*
 * Opens the extractor's jaws as the tool nears the top or bottom of its range, turning the two
 * parts in opposite directions about the forward axis.
 */
#include "game/tools/tool_extractor_controller.h"

#include "engine/scene/transform.h"
#include "game/tools/tool_mover.h"

namespace game {

float ExtractorJawOpening(float normalizedY, float openDistance) {
  if (openDistance <= 0) return 0;
  // With an open distance of 0.2, a height of 0.05 gives 0.75, 0.5 gives 0 and 0.9 gives 0.5.
  if (normalizedY - openDistance <= 0) return (openDistance - normalizedY) / openDistance;
  if (normalizedY + openDistance > 1) return (normalizedY + openDistance - 1) / openDistance;
  return 0;
}

void ToolExtractorController::Awake() {
  _subscriptions +=
      ToolMover::ToolNormalizedPositionChanged.Subscribe([this](float, float y) { OnToolPositionChanged(y); });
}

void ToolExtractorController::OnToolPositionChanged(float y) {
  const float opening = ExtractorJawOpening(y, _openDistance);
  if (topPart)
    topPart->SetLocalRotation(
        engine::AngleAxis(engine::mathf::Lerp(0, -_topPartRotation, opening), engine::vec3::forward));
  if (botPart)
    botPart->SetLocalRotation(
        engine::AngleAxis(engine::mathf::Lerp(0, _botPartRotation, opening), engine::vec3::forward));
}

}  // namespace game
