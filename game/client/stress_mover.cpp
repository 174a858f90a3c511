/*
 * Takes the level from the StressController channel, caps it and turns it into a local rotation
 * each frame; a derived class supplies only the two amplitudes.
 */
#include "game/client/stress_mover.h"

#include "engine/core/noise.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/client/stress_controller.h"
#include "game/config/faces_config.h"

namespace game {

engine::Quaternion StressMover::ShakeRotation(float level, float horizontalDegrees, float verticalDegrees, float time) {
  // The two samples use different first coordinates, so the axes do not move in step, while time
  // as the second coordinate keeps each motion continuous.
  const float p = engine::Noise::Perlin(0, time);
  const float q = engine::Noise::Perlin(0.5f, time);
  // 2 * p - 1 centres the swing on 0: a sample of 0.75 at level 0.5 with 10 degrees gives 0.5 *
  // 0.5 * 10 = 2.5 degrees.
  return engine::Euler(level * (2 * p - 1) * horizontalDegrees, level * (2 * q - 1) * verticalDegrees, 0);
}

void StressMover::Awake() {
  _config = &gameObject().runtime().container().Resolve<FacesConfig>();
  _subscriptions += StressController::LevelChanged.Subscribe([this](float level) { _currentStressLevel = level; });
}

void StressMover::Update() {
  // The clamped value is kept, so a lowered maximum holds until the next level arrives.
  _currentStressLevel = engine::mathf::Clamp(_currentStressLevel, 0.0f, _maxStressLevel);
  transform().SetLocalRotation(ShakeRotation(_currentStressLevel, HorizontalAmplitude(*_config),
                                             VerticalAmplitude(*_config),
                                             static_cast<float>(engine::Time::SinceStart())));
}

}  // namespace game
