/*
 * Grows one piece by contact time once MarkAsReady has released it, and raises Filled a single
 * time on the way to full size.
 */
#include "game/issues/cavities/hole_fill.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/hole_config.h"

namespace game {

void HoleFill::Awake() {
  _config = &gameObject().runtime().container().Resolve<HoleConfig>();
  _collider = gameObject().GetComponent<engine::Collider>();
}

void HoleFill::Start() {
  if (fillTransform != nullptr) fillTransform->SetLocalScale(engine::vec3::zero);
}

void HoleFill::OnTriggerStay(engine::Collider& /*other*/) {
  if (!_readyToFill) return;
  _currentFillAmount = std::clamp(_currentFillAmount + engine::Time::FixedDeltaTime() * _config->fillSpeed, 0.0f, 1.0f);
  if (fillTransform != nullptr) fillTransform->SetLocalScale(engine::vec3::one * (_currentFillAmount * kTargetScale));
  // The raise stays last: the owning hole may call Hide() from inside it, and a scale written
  // afterwards would bring the emptied piece back. _removed survives Hide, so no second report
  // follows.
  if (!_removed && _currentFillAmount >= kReportedAt) {
    _removed = true;
    Filled.Raise();
  }
}

void HoleFill::Hide() {
  _currentFillAmount = 0;
  if (_collider != nullptr) _collider->SetEnabled(false);
  _readyToFill = false;
  if (fillTransform != nullptr) fillTransform->SetLocalScale(engine::vec3::zero);
}

}  // namespace game
