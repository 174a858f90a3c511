// The stress widget's fade group: shown for stages that stress the client, transparent for
// stages whose stress is 0. It changes only at a stage request.
#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

struct StageConfig;

class StressWidgetController : public engine::Component {
 public:
  // lifecycle: finds the canvas group on its own object
  void Awake() override;

 private:
  void OnRequestStageSpawn(int stageId, const StageConfig& config);

  engine::ui::CanvasGroup* _canvasGroup = nullptr;
};

}  // namespace game
