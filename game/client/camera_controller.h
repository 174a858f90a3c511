// The camera rig that looks into the client's mouth: during a stage it turns to follow the tool
// around the mouth and narrows its field of view while a tool works; at a stage's end it returns
// to the middle. Between stages the camera waits back in the studio, facing the client in the
// chair: it flies into the mouth when a stage starts and, a moment after the stage ends, back out
// so the client's reaction is seen. It turns its own node and moves and animates the first camera
// below it; nothing else.
#pragma once

#include "engine/core/math.h"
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
  // 0 in the studio, 1 in the mouth, eased between.
  float ShotInMouth() const { return _shotInMouth; }

  // ---- Lifecycle
  void Awake() override;
  void Update() override;

 private:
  void OnToolPositionChanged(float x);
  void OnStageFinished();
  void UpdateShot(float dt);

  const CameraConfig* _config = nullptr;
  engine::Camera* _camera = nullptr;
  bool _focused = false;
  bool _followingTool = false;
  float _currentPositionX = 0.5f;

  engine::Vector3 _mouthPosition{0, 0, 0};  // the camera's authored place, the mouth shot
  float _shotInMouth = 0;
  bool _inMouth = false;        // where the shot is heading
  float _leaveMouthTimer = -1;  // seconds until the shot heads out; below 0, nothing pending
};

}  // namespace game
