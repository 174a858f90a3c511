/*
 * Forwards the static stage channels to the analytics service's mission channels, to which
 * EventsController subscribes in turn. The service is looked up on every signal, so while its slot
 * is empty the signal is dropped.
 */
#include "game/services/analytics_controller.h"

#include "game/services/qo_wrapper.h"
#include "game/stages/stages_controller.h"

namespace game {

void AnalyticsController::Awake() {
  _subscriptions += StagesController::StageStarted.Subscribe(
      [this](int stageId, const StageConfig& config) { OnStageStarted(stageId, config); });
  _subscriptions += StagesController::StageFinished.Subscribe(
      [this](int stageId, bool success, bool didSkip) { OnStageFinished(stageId, success, didSkip); });
}

void AnalyticsController::OnStageStarted(int stageId, const StageConfig& /*config*/) {
  // Stage ids count from 0 here: stage 0 is raised as mission 1, stage 4 as mission 5.
  if (IQoWAnalyticsServices* analytics = QoWrapper::Analytics()) analytics->MissionStarted.Raise(stageId + 1);
}

void AnalyticsController::OnStageFinished(int /*stageId*/, bool success, bool /*didSkip*/) {
  IQoWAnalyticsServices* analytics = QoWrapper::Analytics();
  if (analytics == nullptr) return;
  // A skipped stage gets no signal of its own; success alone picks the channel.
  if (success)
    analytics->MissionCompleted.Raise();
  else
    analytics->MissionFailed.Raise();
}

}  // namespace game
