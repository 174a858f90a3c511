// The stress face: an image that shows the small, medium or high stress emoji for the client's
// level. It only follows StressController.LevelChanged; the sprites come with the StressConfig.
#pragma once

#include <memory>

#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Image;
}

namespace game {

struct StressConfig;

class StressEmojiController : public engine::Component {
 public:
  // The face for a level: small up to smallStressValue, medium up to mediumStressValue (both
  // inclusive), high above.
  static const std::shared_ptr<const engine::Sprite>& FaceFor(const StressConfig& config, float level);

  // lifecycle: finds the image on its own object
  void Awake() override;

 private:
  void OnLevelChanged(float level);

  const StressConfig* _config = nullptr;
  engine::ui::Image* _image = nullptr;
};

}  // namespace game
