/*
 * Projects the node's world position through the main camera each frame and broadcasts the result
 * to all subscribers.
 */
#include "game/tools/tool_activation_timer_pivot.h"

#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace game {

void ToolActivationTimerPivot::Update() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  PositionChanged.Raise(camera->WorldToViewportPoint(transform().Position()));
}

}  // namespace game
