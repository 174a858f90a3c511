/*
 * Swings the node on a sine along its local y axis, up to 0.05 either side of where Awake found
 * it.
 */
#include "game/client/face_fake_breathe.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "game/tools/tool.h"

namespace game {

void FaceFakeBreathe::Awake() {
  _startingPosition = transform().LocalPosition();
  _subscriptions += Tool::Working.Subscribe([this](bool working) { OnToolWorking(working); });
}

void FaceFakeBreathe::Update() {
  // The timer gathers phase rather than seconds, so switching between rates would not make the
  // node jump.
  _timer += engine::Time::DeltaTime() * (_isWorking ? _frequencyWorking : _frequencyIdle);
  transform().SetLocalPosition(_startingPosition + engine::Vector3(0, std::sin(_timer) * _amplitude, 0));
}

}  // namespace game
