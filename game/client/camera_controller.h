// The camera rig that looks into the client's mouth: during a stage it turns to follow the tool
// around the mouth and narrows its field of view while a tool works; at a stage's end it returns
// to the middle. It turns its own node and animates the first camera below it; nothing else.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace game {

struct CameraConfig;

// The rig's yaw in degrees for a published tool x (0..1): -maxYaw at 0, +maxYaw at 1.
float CameraYawFor(float normalizedX, float maxYaw);

class CameraController : public engine::Component {
 public:
  // ---- State
  bool IsFollowingTool() const { return _followingTool; }
  bool IsFocused() const { return _focused; }
  float AimedPositionX() const { return _currentPositionX; }

  // ---- Lifecycle
  void Awake() override;
  void Update() override;

 private:
  void OnToolPositionChanged(float x);

  const CameraConfig* _config = nullptr;
  engine::Camera* _camera = nullptr;
  bool _focused = false;
  bool _followingTool = false;
  float _currentPositionX = 0.5f;
};

}  // namespace game
