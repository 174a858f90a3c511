#include "game/tools/tool_rotation_swapper.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/tools_config.h"
#include "game/tools/tool_mover.h"

namespace game {

using engine::mathf::Lerp;

ToolHeadAim AimToolHead(float normalizedX, float normalizedY, bool wasRight, bool wasUp, const ToolsConfig& config) {
  // The published x grows toward the player's left; the head thinks in the player's right.
  const float u = 1 - normalizedX;
  const float side = config.swapSideCenterOffset;
  const float jaw = config.swapVerticalCenterOffset;
  ToolHeadAim aim;
  aim.isRight = wasRight ? !(u < 0.5f - side) : u > 0.5f + side;
  aim.isUp = wasUp ? !(normalizedY < 0.5f - jaw) : normalizedY > 0.5f + jaw;
  // On each side the head sweeps the whole yaw range across its own half.
  const float t = aim.isRight ? 2 * u - 1 : 2 * u;
  const float yaw = Lerp(-config.horizontalRotationChange, config.horizontalRotationChange, t);
  const float roll = aim.isUp ? config.topSideRotation : config.botSideRotation;
  aim.eulerDegrees = {0, yaw, roll};
  return aim;
}

void ToolRotationSwapper::Awake() {
  _toolSetConfig = &gameObject().runtime().container().Resolve<ToolsSetConfig>();
  // Until the first position report the head holds its authored pose.
  _targetRotation = transform().LocalRotation();
  _subscriptions +=
      ToolMover::ToolNormalizedPositionChanged.Subscribe([this](float x, float y) { OnToolPositionChanged(x, y); });
}

void ToolRotationSwapper::OnToolPositionChanged(float x, float y) {
  const ToolsConfig* config = _toolSetConfig->GetConfigForTool(fixedIssue);
  if (!config) return;
  const ToolHeadAim aim = AimToolHead(x, y, _isRight, _isUp, *config);
  _isRight = aim.isRight;
  _isUp = aim.isUp;
  _targetVectorRotation = aim.eulerDegrees;
  _targetRotation = engine::Euler(aim.eulerDegrees);
}

void ToolRotationSwapper::Update() {
  const ToolsConfig* config = _toolSetConfig->GetConfigForTool(fixedIssue);
  if (!config) return;
  transform().SetLocalRotation(engine::Lerp(transform().LocalRotation(), _targetRotation,
                                            engine::Time::DeltaTime() * config->swapRotationsSpeed));
}

}  // namespace game
