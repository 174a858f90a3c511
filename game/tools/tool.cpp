#include "game/tools/tool.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/tools_config.h"
#include "game/tools/tools_controller.h"

namespace game {

void Tool::Awake() {
  _toolSetConfig = &gameObject().runtime().container().Resolve<ToolsSetConfig>();
  _collider = gameObject().GetComponentInChildren<engine::CapsuleCollider>(true);
  if (_collider) _collider->SetEnabled(false);
  _subscriptions += ToolsController::Activated.Subscribe([this](bool activated) { OnActivated(activated); });
}

const ToolsConfig* Tool::Config() const { return _toolSetConfig->GetConfigForTool(fixedIssue); }

void Tool::OnActivated(bool activated) {
  if (!_collider) return;
  _collider->SetEnabled(activated);
  // Every activation starts from the small contact again.
  if (const ToolsConfig* config = Config()) _collider->SetRadius(config->workingRadius);
}

void Tool::OnTriggerEnter(engine::Collider&) { OnContact(); }
void Tool::OnTriggerStay(engine::Collider&) { OnContact(); }

void Tool::OnContact() {
  _workingTimer = kContactHoldSeconds;
  if (_working) return;
  _working = true;
  Working.Raise(true);
}

void Tool::FixedUpdate() {
  // Counted down by physics steps, the same clock the contacts come on: a long frame (a high time
  // scale) then holds as many contacts as it runs steps, and continuous contact never lapses.
  if (_working) _workingTimer -= engine::Time::FixedDeltaTime();
}

void Tool::Update() {
  // Physics must not carry the tool off its rig.
  transform().SetLocalPose(engine::vec3::zero, engine::Identity());
  if (!_working) return;
  if (engine::Input::FingerLifted()) {
    _workingTimer = 0;
  } else if (_workingTimer > 0) {
    const ToolsConfig* config = Config();
    if (_collider && config) {
      const float grown = config->workingRadius * config->workingRadiusGrowAmount;
      _collider->SetRadius(
          engine::mathf::Lerp(_collider->Radius(), grown, engine::Time::DeltaTime() * config->workingRadiusGrowSpeed));
    }
    return;
  }
  StopWorking();
}

void Tool::StopWorking() {
  _working = false;
  Working.Raise(false);
}

}  // namespace game
