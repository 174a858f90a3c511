/*
 * Turns stage and tool events into a few target values, toward which the rig's yaw, the field of
 * view and the camera's distance are eased. The handlers registered in Awake only store state; the
 * motion happens in Update, which ends with UpdateShot. Without a camera the yaw and the shot
 * state still advance.
 */
#include "game/client/camera_controller.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/camera_config.h"
#include "game/stages/stages_controller.h"
#include "game/tools/tool.h"
#include "game/tools/tool_mover.h"

namespace game {

float CameraYawFor(float normalizedX, float maxYaw) { return engine::mathf::Lerp(-maxYaw, maxYaw, normalizedX); }

void CameraController::Awake() {
  _config = &gameObject().runtime().container().Resolve<CameraConfig>();
  _camera = gameObject().GetComponentInChildren<engine::Camera>(true);
  if (!_camera) engine::Log::Warning("CameraController:: no camera under \"" + gameObject().Name() + "\"");
  if (_camera) _mouthPosition = _camera->transform().LocalPosition();
  _subscriptions +=
      ToolMover::ToolNormalizedPositionChanged.Subscribe([this](float x, float) { OnToolPositionChanged(x); });
  _subscriptions += Tool::Working.Subscribe([this](bool working) { _focused = working; });
  // A new request heads out at once and drops any hold still running from the last stage.
  _subscriptions += StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig&) {
    _inMouth = false;
    _leaveMouthTimer = -1;
  });
  _subscriptions += StagesController::StageStarted.Subscribe([this](int, const StageConfig&) {
    _followingTool = true;
    _inMouth = true;
    _leaveMouthTimer = -1;
  });
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool, bool) { OnStageFinished(); });
  // With dt 0 nothing eases: _shotInMouth stays 0, so the camera starts the full studioDistance
  // back.
  UpdateShot(0);
}

void CameraController::OnToolPositionChanged(float x) {
  if (_followingTool) _currentPositionX = x;
}

void CameraController::OnStageFinished() {
  _followingTool = false;
  // The middle, 0.5, gives a yaw of 0; with _followingTool off, later tool positions can't
  // overwrite it.
  _currentPositionX = 0.5f;
  // The teeth sink and sparkle in close-up first.
  if (_inMouth) _leaveMouthTimer = _config->finishHoldTime;
}

void CameraController::UpdateShot(float dt) {
  if (_leaveMouthTimer >= 0) {
    // A hold of 0 still counts as pending, and the shot heads out on the first step with a
    // positive dt.
    _leaveMouthTimer -= dt;
    if (_leaveMouthTimer < 0) _inMouth = false;
  }
  _shotInMouth = engine::mathf::Lerp(_shotInMouth, _inMouth ? 1.0f : 0.0f, dt * _config->shotLerpSpeed);
  if (!_camera) return;
  // Straight back along the view, so the mouth and the chair stay in the middle of the picture.
  engine::Transform& camera = _camera->transform();
  const engine::Vector3 back = camera.LocalRotation() * -engine::vec3::forward;
  // At _shotInMouth 0.75 the camera stands a quarter of studioDistance behind the mouth position,
  // and at 1 exactly on it.
  camera.SetLocalPosition(_mouthPosition + back * (_config->studioDistance * (1 - _shotInMouth)));
}

void CameraController::Update() {
  const float dt = engine::Time::DeltaTime();
  if (_camera) {
    const float targetFov = _focused ? _config->focusedFOV : _config->defaultFOV;
    _camera->fieldOfView = engine::mathf::Lerp(_camera->fieldOfView, targetFov, dt * _config->FOVChangeSpeed);
  }
  const engine::Quaternion target =
      engine::AngleAxis(CameraYawFor(_currentPositionX, _config->maxYaw), engine::vec3::up);
  transform().SetLocalRotation(engine::Lerp(transform().LocalRotation(), target, dt * _config->lerpSpeed));
  UpdateShot(dt);
}

}  // namespace game
