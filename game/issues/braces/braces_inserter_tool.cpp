#include "game/issues/braces/braces_inserter_tool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/braces_config.h"
#include "game/issues/braces/braces.h"
#include "game/tools/tool_mover.h"
#include "game/tools/tools_controller.h"

namespace game {

namespace {
// Out along the swinging node's right axis and back toward the camera.
const engine::Vector3 kSwingAxes{1, 0, -1};
// From this far into the swing the fresh bracket shows.
constexpr float kFreshBracketAt = 0.5f;
}  // namespace

void BracesInserterTool::Awake() {
  _config = &gameObject().runtime().container().Resolve<BracesConfig>();
  if (toolTransform != nullptr) _startingPosition = toolTransform->LocalPosition();
  _parentToolMover = gameObject().GetComponentInParent<ToolMover>();
  _subscriptions += Braces::Attached.Subscribe([this] { OnBracesAttached(); });
  _subscriptions += ToolsController::Activated.Subscribe([this](bool activated) { _activated = activated; });
}

void BracesInserterTool::OnBracesAttached() {
  if (_parentToolMover != nullptr) _parentToolMover->LockMovement();
  _swapping = true;
  _swapAnimationTimer = 0;
  if (workingCollider != nullptr) workingCollider->SetEnabled(false);
  if (attachementBaseObject != nullptr) attachementBaseObject->SetActive(false);
}

void BracesInserterTool::Update() {
  if (!_swapping) return;
  _swapAnimationTimer =
      std::clamp(_swapAnimationTimer + engine::Time::DeltaTime() * _config->toolSwapAnimationSpeed, 0.0f, 1.0f);
  if (toolTransform != nullptr)
    toolTransform->SetLocalPosition(
        _startingPosition +
        kSwingAxes * (std::sin(_swapAnimationTimer * engine::mathf::Pi) * _config->toolSwapAnimationDistance));
  if (_swapAnimationTimer >= kFreshBracketAt && attachementBaseObject != nullptr)
    attachementBaseObject->SetActive(true);
  if (_swapAnimationTimer < 1) return;
  EndSwing();
  if (_parentToolMover != nullptr) _parentToolMover->UnlockMovement();
}

void BracesInserterTool::LateUpdate() {
  // A press during the swing switches the capsule on through the tool; the swing keeps it off
  // before the next physics step can touch anything.
  if (_swapping && workingCollider != nullptr) workingCollider->SetEnabled(false);
}

void BracesInserterTool::OnDisable() {
  if (_swapping) EndSwing();
}

void BracesInserterTool::EndSwing() {
  _swapping = false;
  _swapAnimationTimer = 1;
  if (toolTransform != nullptr) toolTransform->SetLocalPosition(_startingPosition);
  if (attachementBaseObject != nullptr) attachementBaseObject->SetActive(true);
  if (workingCollider != nullptr) workingCollider->SetEnabled(_activated);
}

}  // namespace game
