#include "game/tools/tool_drag.h"

#include <cmath>

namespace game {

using engine::Vector2;
using engine::mathf::Clamp;
using engine::mathf::Clamp01;

bool FingerSteers(Vector2 finger, Vector2 screen) { return finger.y < kSteeringTopFraction * screen.y; }

float EdgeScroll(float fingerX, float screenWidth, float deltaTime, const ToolDragTuning& tuning) {
  const float band = tuning.edgeMoveDistance * screenWidth;
  if (band <= 0) return 0;
  const float rate = tuning.horizontalSpeed * deltaTime * tuning.edgeSpeedMultiplier;
  // The push grows from nothing at the band's inner edge to the full rate at the screen's edge.
  if (fingerX < band) return (1 - fingerX / band) * rate;
  if (fingerX > screenWidth - band) return -(fingerX - (screenWidth - band)) / band * rate;
  return 0;
}

Vector2 ClampToBounds(Vector2 logical, const ToolDragTuning& tuning) {
  return {Clamp(logical.x, -tuning.horizontalBounds, tuning.horizontalBounds),
          Clamp(logical.y, -tuning.verticalBounds, tuning.verticalBounds)};
}

ToolDragState DragStep(const ToolDragState& state, Vector2 previous, Vector2 finger, Vector2 screen, float deltaTime,
                       const ToolDragTuning& tuning) {
  const Vector2 moved = finger - previous;
  // Both axes scale by the height, so a drag feels the same whatever the screen's proportions.
  ToolDragState next;
  next.lastStep = {moved.x * tuning.horizontalSpeed / screen.y, moved.y * tuning.verticalSpeed / screen.y};
  // A drag to the right turns the tool to the right, which is toward lower yaw.
  Vector2 position{state.position.x - next.lastStep.x, state.position.y + next.lastStep.y};
  position.x += EdgeScroll(finger.x, screen.x, deltaTime, tuning);
  next.position = ClampToBounds(position, tuning);
  return next;
}

namespace {
// Below this a glide step is invisible; without the snap a decaying float stalls at the smallest
// denormal and the tool would creep forever.
constexpr float kGlideRestStep = 1e-6f;
float Decay(float step, float keep) { return std::abs(step * keep) < kGlideRestStep ? 0 : step * keep; }
}  // namespace

ToolDragState GlideStep(const ToolDragState& state, float deltaTime, const ToolDragTuning& tuning) {
  const float keep = 1 - Clamp01(deltaTime * tuning.inertiaDrag);
  ToolDragState next;
  next.lastStep = {Decay(state.lastStep.x, keep), Decay(state.lastStep.y, keep)};
  next.position = ClampToBounds({state.position.x - next.lastStep.x, state.position.y + next.lastStep.y}, tuning);
  return next;
}

Vector2 FingerDeltaFor(Vector2 logicalDelta, float screenHeight, const ToolDragTuning& tuning) {
  const float x = tuning.horizontalSpeed > 0 ? -logicalDelta.x * screenHeight / tuning.horizontalSpeed : 0;
  const float y = tuning.verticalSpeed > 0 ? logicalDelta.y * screenHeight / tuning.verticalSpeed : 0;
  return {x, y};
}

bool InEdgeBand(float fingerX, float screenWidth, const ToolDragTuning& tuning) {
  const float band = tuning.edgeMoveDistance * screenWidth;
  return band > 0 && (fingerX < band || fingerX > screenWidth - band);
}

Vector2 NormalizedToolPosition(Vector2 logical, float horizontalBounds, float verticalBounds) {
  return {logical.x / (2 * horizontalBounds) + 0.5f, logical.y / (2 * verticalBounds) + 0.5f};
}

Vector2 LogicalToolPosition(Vector2 normalized, float horizontalBounds, float verticalBounds) {
  return {(normalized.x - 0.5f) * 2 * horizontalBounds, (normalized.y - 0.5f) * 2 * verticalBounds};
}

}  // namespace game
