#include "game/tools/tools_controller.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/store/settings_store.h"
#include "game/config/tools_config.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/tools/tool_mover.h"

namespace game {

using engine::GameObject;

void ToolsController::Awake() {
  // Input follows one finger only, so there is no multi-touch to switch off here.
  _subscriptions +=
      StagesController::RequestStageSpawn.Subscribe([this](auto, const auto&) { OnStageSpawnRequested(); });
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](ToothIssueDefinition current, ToothIssueDefinition, auto) { OnCleaningStageChanged(current); });
  _subscriptions += StagesController::StageFinished.Subscribe([this](auto, auto, auto) { OnStageFinished(); });
  for (GameObject* tool : toolObjects) {
    if (!tool) continue;
    tool->SetActive(false);
    if (auto* mover = tool->GetComponentInChildren<ToolMover>(true)) _toolMovers.push_back(mover);
  }
}

GameObject* ToolsController::ToolObjectOf(ToothIssueDefinition issue) const {
  const auto index = static_cast<std::size_t>(ToInt(issue));
  return issue != ToothIssueDefinition::None && index < toolObjects.size() ? toolObjects[index] : nullptr;
}

ToolMover* ToolsController::MoverOf(ToothIssueDefinition issue) const {
  GameObject* tool = ToolObjectOf(issue);
  return tool ? tool->GetComponentInChildren<ToolMover>(true) : nullptr;
}

void ToolsController::LockAllMovers() {
  for (ToolMover* mover : _toolMovers) mover->LockMovement();
}

void ToolsController::OnStageSpawnRequested() {
  _savedPosition = {0, 0};
  // Each mover reports the centre, then stays frozen until the stage's first swap ends.
  for (ToolMover* mover : _toolMovers) {
    mover->UnlockMovement(0, 0);
    mover->LockMovement();
  }
}

void ToolsController::OnCleaningStageChanged(ToothIssueDefinition current) {
  if (_currentToolObject) {
    // The incoming tool starts where the outgoing one is, so the swap does not jump.
    const engine::Transform& outgoing = _currentToolObject->transform();
    for (GameObject* tool : toolObjects)
      if (tool) tool->transform().SetLocalPose(outgoing.LocalPosition(), outgoing.LocalRotation());
    if (ToolMover* mover = MoverOf(_currentTool)) _savedPosition = mover->GetCurrentLogicPosition();
  }
  _isSwaping = true;
  _currentTool = current;
  _swapTimer = 1;
  LockAllMovers();
  _currentToolObject = ToolObjectOf(current);
  ToolMover* mover = MoverOf(current);
  _currentToolConfig = mover ? mover->GetCurrentConfig() : nullptr;
  _activationTimer = 0;
  ActivationProgressChanged.Raise(0);
}

void ToolsController::OnStageFinished() {
  // The last cleaning stage of a win has put the tool away already; a failure has not, and the
  // tool would stay hanging in front of the client.
  if (_currentTool != ToothIssueDefinition::None) OnCleaningStageChanged(ToothIssueDefinition::None);
  LockAllMovers();
}

void ToolsController::Update() {
  HandleToolActivation();
  if (_isSwaping) HandleSwap();
}

void ToolsController::HandleToolActivation() {
  if (!_currentToolConfig) return;
  const float activationTime = _currentToolConfig->toolActivationTime;
  if (!engine::Input::FingerHeld()) {
    _activationTimer = 0;
    if (activationTime != 0) ActivationProgressChanged.Raise(0);
  } else if (activationTime != 0 && engine::SettingsStore::Instance().GetInt(kShowActivationCircleKey, 0) != 0) {
    _activationTimer = engine::mathf::Clamp01(_activationTimer + engine::Time::DeltaTime() / activationTime);
    ActivationProgressChanged.Raise(_activationTimer);
  } else {
    _activationTimer = 1;
  }

  if (_isToolActivated && _activationTimer != 1) {
    _isToolActivated = false;
    Activated.Raise(false);
  } else if (!_isToolActivated && _activationTimer == 1) {
    _isToolActivated = true;
    Activated.Raise(true);
  }
}

void ToolsController::HandleSwap() {
  _swapTimer = engine::mathf::Clamp01(_swapTimer - engine::Time::DeltaTime() * _swapSpeed);
  const float out = std::sin(engine::mathf::Pi * _swapTimer) * _swapDistance;
  transform().SetLocalPosition({out, 0, -out});
  // The tools change over while the rig is out of sight.
  if (_swapTimer <= 0.5f) {
    for (std::size_t index = 1; index < toolObjects.size(); ++index)
      if (toolObjects[index]) toolObjects[index]->SetActive(ToIssue(static_cast<int>(index)) == _currentTool);
  }
  if (_swapTimer > 0) return;
  _isSwaping = false;
  // Put away for the stage's end, the tools stay locked until the next stage brings one out.
  if (_currentTool == ToothIssueDefinition::None) return;
  for (ToolMover* mover : _toolMovers) mover->UnlockMovement(_savedPosition.x, _savedPosition.y);
  // The newly shown tool switches its contact on when the finger is still down.
  if (_isToolActivated) Activated.Raise(true);
}

}  // namespace game
