// The stress alert: an image that pulses white while the client's stress is at or above the alert
// level and fades out otherwise. It follows StressController.LevelChanged and eases every frame.
#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class Image;
}

namespace game {

struct StressConfig;

class StressAlertBlinkController : public engine::Component {
 public:
  // easing rates toward the target colour, per second
  static constexpr float _blinkLerpSpeed = 8;
  static constexpr float _fadeLerpSpeed = 3;
  // pulses of the alpha, radians per second of game time
  static constexpr float _blinkFrequency = 5;

  bool IsBlinking() const { return _blinking; }

  // lifecycle: finds the image on its own object
  void Awake() override;
  void Update() override;

 private:
  void OnLevelChanged(float level);

  const StressConfig* _config = nullptr;
  engine::ui::Image* _image = nullptr;
  bool _blinking = false;
};

}  // namespace game
