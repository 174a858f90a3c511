// Turns the stage flow into the analytics service's mission signals: a stage start (numbered from
// 1) and its end, won or not. Lives in the main scene; without the service it does nothing.
#pragma once

#include "engine/scene/component.h"

namespace game {

struct StageConfig;

class AnalyticsController : public engine::Component {
 public:
  void Awake() override;

 private:
  void OnStageStarted(int stageId, const StageConfig& config);
  void OnStageFinished(int stageId, bool success, bool didSkip);
};

}  // namespace game
