// The activation circle on the gameplay canvas: a background disc shown while the circle fills and
// a radially filled ring that shows the progress. Both follow ToolsController's activation
// progress; where the circle sits on screen is the content's layout.
#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class Image;
}

namespace game {

// Its image is hidden at progress 0 and shown otherwise.
class ToolActivationTimerBackground : public engine::Component {
 public:
  void Awake() override;

 private:
  void OnActivationProgressChanged(float progress);
  engine::ui::Image* _image = nullptr;
};

// Its radially filled image's fill amount is the progress (0 at creation).
class ToolActivationTimerImage : public engine::Component {
 public:
  void Awake() override;

 private:
  void OnActivationProgressChanged(float progress);
  engine::ui::Image* _image = nullptr;
};

}  // namespace game
