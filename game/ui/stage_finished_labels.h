// The stage-finished screen's two labels: the number of the stage that just ended ("Level 3"),
// and its result: "COMPLETE" after a success or a skip, "Try Again" after a failure, or the
// engraving accuracy ("Accuracy: 87%") when the stage reported one, whatever its outcome.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine::ui {
class Text;
}

namespace game {

class StageFinishedWindowStageLabel : public engine::Component {
 public:
  void Awake() override;

 private:
  engine::ui::Text* _label = nullptr;
};

class StageResultLabel : public engine::Component {
 public:
  static constexpr const char* kSuccessText = "COMPLETE";
  static constexpr const char* kFailureText = "Try Again";

  // "Accuracy: N%", N the accuracy in percent truncated toward zero; a non-finite accuracy reads 0.
  static std::string AccuracyText(float accuracy);

  void Awake() override;

 private:
  engine::ui::Text* _label = nullptr;
  float _currentAccuracy = -1;  // -1: no accuracy this stage
};

}  // namespace game
