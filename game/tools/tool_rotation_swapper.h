// Turns a tool's head toward the side and the jaw it works on: a yaw that sweeps across each half
// of the mouth and a roll per jaw, switched with some hysteresis around the middle so the head does
// not flicker when the tool rests near it. Driven by the movers' published position.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace game {

struct ToolsSetConfig;
struct ToolsConfig;

// Where the head aims for a published position, given which side and jaw it aimed at before.
struct ToolHeadAim {
  bool isRight = true;
  bool isUp = false;
  engine::Vector3 eulerDegrees{0, 0, 0};  // (0, yaw, roll)
};
ToolHeadAim AimToolHead(float normalizedX, float normalizedY, bool wasRight, bool wasUp, const ToolsConfig& config);

class ToolRotationSwapper : public engine::Component {
 public:
  // ---- Authored
  ToothIssueDefinition fixedIssue = ToothIssueDefinition::None;

  // ---- State
  bool IsRight() const { return _isRight; }
  bool IsUp() const { return _isUp; }
  const engine::Vector3& TargetEulerAngles() const { return _targetVectorRotation; }

  // ---- Lifecycle
  void Awake() override;
  void Update() override;

 private:
  void OnToolPositionChanged(float x, float y);

  const ToolsSetConfig* _toolSetConfig = nullptr;
  bool _isRight = true;
  bool _isUp = false;
  engine::Quaternion _targetRotation{1, 0, 0, 0};
  engine::Vector3 _targetVectorRotation{0, 0, 0};
};

}  // namespace game
