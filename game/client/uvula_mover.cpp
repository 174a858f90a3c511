/*
 * Advances a phase each frame and sets the rotation to the starting angles plus a sine of that
 * phase.
 */
#include "game/client/uvula_mover.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "game/tools/tool.h"

namespace game {

void UvulaMover::Awake() {
  _transformCached = &transform();
  _startingRotation = _transformCached->EulerAngles();
  _subscriptions += Tool::Working.Subscribe([this](bool working) { _isWorking = working; });
}

void UvulaMover::Update() {
  // Accumulating the phase lets the frequency switch between 3 and 15 without a jump in the angle.
  _timer += engine::Time::DeltaTime() * (_isWorking ? _frequencyWorking : _frequencyIdle);
  const float swing = std::sin(_timer) * _amplitude * amplitudeMultiplier;
  _transformCached->SetEulerAngles(_startingRotation + engine::Vector3(swing, 0, 0));
}

}  // namespace game
