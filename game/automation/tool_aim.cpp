#include "game/automation/tool_aim.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector2;
using engine::Vector3;
using engine::mathf::Clamp;

namespace {
float TipDepthAt(float height, const ToolReach& reach) {
  // Exactly 0 counts as the bottom jaw, as the mover has it.
  return height > 0 ? reach.topTipDepth : reach.botTipDepth;
}
}  // namespace

Vector2 LogicalAimAt(const Vector3& pointInMoverParent, const ToolReach& reach) {
  const float height = pointInMoverParent.y;
  const float depth = TipDepthAt(height, reach);
  // The tip of yaw x sits at (depth sin x, height, pivotDepth + depth cos x).
  const float across = pointInMoverParent.x / depth;
  const float along = (pointInMoverParent.z - reach.pivotDepth) / depth;
  return {std::atan2(across, along) * engine::mathf::Rad2Deg, height};
}

Vector3 TipPositionFor(Vector2 logical, const ToolReach& reach) {
  const float depth = TipDepthAt(logical.y, reach);
  const float yaw = logical.x * engine::mathf::Deg2Rad;
  return {depth * std::sin(yaw), logical.y, reach.pivotDepth + depth * std::cos(yaw)};
}

bool FingerBox::Contains(Vector2 point) const {
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

FingerBox SteeringBox(Vector2 screen, const ToolDragTuning& tuning, float margin) {
  const float band = std::max(tuning.edgeMoveDistance, 0.0f) * screen.x;
  FingerBox box{{band + margin, margin}, {screen.x - band - margin, kSteeringTopFraction * screen.y - margin}};
  // A screen too small for the margins still gets a point to hold.
  if (box.min.x > box.max.x) box.min.x = box.max.x = screen.x / 2;
  if (box.min.y > box.max.y) box.min.y = box.max.y = screen.y / 2;
  return box;
}

FingerStep PlanFingerStep(Vector2 finger, Vector2 logicalDelta, Vector2 screen, const ToolDragTuning& tuning,
                          float maxPixels, const FingerBox& box) {
  Vector2 move = FingerDeltaFor(logicalDelta, screen.y, tuning);
  const float length = glm::length(move);
  if (length > maxPixels && length > 0) move *= maxPixels / length;
  const Vector2 wanted = finger + move;
  FingerStep step;
  step.to = {Clamp(wanted.x, box.min.x, box.max.x), Clamp(wanted.y, box.min.y, box.max.y)};
  step.regrip = step.to != wanted;
  return step;
}

Vector2 RegripPoint(const FingerBox& box, Vector2 remainingPixels) {
  // Down on the side the stroke comes from, so it can run across the whole box.
  const Vector2 half = (box.max - box.min) * 0.5f;
  const Vector2 centre = box.Center();
  return {centre.x - Clamp(remainingPixels.x, -half.x, half.x), centre.y - Clamp(remainingPixels.y, -half.y, half.y)};
}

}  // namespace game
