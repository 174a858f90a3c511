/*
 * Keeps a blinking flag from the stress level and, in each Update, moves the image's colour part
 * of the way toward white with an alpha that either pulses or is 0.
 */
#include "game/client/stress_alert_blink_controller.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "game/client/stress_controller.h"
#include "game/config/stress_config.h"

namespace game {

void StressAlertBlinkController::Awake() {
  _config = &gameObject().runtime().container().Resolve<StressConfig>();
  _image = gameObject().GetComponent<engine::ui::Image>();
  _subscriptions += StressController::LevelChanged.Subscribe([this](float level) { OnLevelChanged(level); });
}

void StressAlertBlinkController::OnLevelChanged(float level) { _blinking = level >= _config->stressAlertValue; }

void StressAlertBlinkController::Update() {
  if (_image == nullptr) return;
  const float seconds = engine::Time::DeltaTime();
  const auto time = static_cast<float>(engine::Time::SinceStart());
  // The absolute value makes both halves of the sine visible, so at 5 radians per second a pulse
  // comes every pi / 5, about 0.63 seconds.
  const engine::Color target =
      _blinking ? engine::Color(1, 1, 1, std::abs(std::sin(_blinkFrequency * time))) : engine::Color(1, 1, 1, 0);
  const float rate = _blinking ? _blinkLerpSpeed : _fadeLerpSpeed;
  // A frame of 0.02 seconds covers 0.16 of the remaining distance while blinking and 0.06 while
  // fading.
  _image->SetColor(engine::Lerp(_image->GetColor(), target, seconds * rate));
}

}  // namespace game
