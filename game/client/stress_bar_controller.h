// The stress bar: an image filled to the client's stress level and tinted from the calm colour to
// the stressed one. It only follows StressController.LevelChanged; it keeps no level of its own.
#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class Image;
}

namespace game {

struct StressConfig;

class StressBarController : public engine::Component {
 public:
  // lifecycle: finds the image on its own object
  void Awake() override;

 private:
  void OnLevelChanged(float level);

  const StressConfig* _config = nullptr;
  engine::ui::Image* _image = nullptr;
};

}  // namespace game
