/*
 * Turns mission signals and rewarded-video requests into named analytics events. Each handler
 * clears the shared parameter list, refills it and hands over to SendEvent, which filters repeats
 * and passes the list to the service. The current level, the last failed level and the last kind
 * sent carry over between events, so what a handler sends depends on what came before.
 * MissionStarted has to arrive first, as it sets the level that later events report.
 */
#include "game/services/events_controller.h"

#include "engine/core/channel.h"
#include "game/economy/double_gold_button.h"
#include "game/services/qo_wrapper.h"
#include "game/services/rv_utils.h"
#include "game/ui/skip_level_button.h"

namespace game {

namespace {
engine::Subscriptions& Handlers() {
  // Created on first use, so it does not depend on the order in which static objects are
  // initialised.
  static engine::Subscriptions handlers;
  return handlers;
}
}  // namespace

void EventsController::Initialize() {
  engine::Subscriptions& handlers = Handlers();
  handlers.Clear();
  // The mission channels belong to the service and can only be subscribed while it exists; the two
  // button channels below are static and are heard either way.
  if (IQoWAnalyticsServices* analytics = QoWrapper::Analytics()) {
    handlers += analytics->MissionStarted.Subscribe([](int level) { HandleMissionStarted(level); });
    handlers += analytics->MissionCompleted.Subscribe([] { HandleMissionCompleted(); });
    handlers += analytics->MissionFailed.Subscribe([] { HandleMissionFailed(); });
    handlers += analytics->MissionAbandoned.Subscribe([] { HandleMissionAbandoned(); });
  }
  handlers += DoubleGoldButton::MultiplyGoldRequested.Subscribe([] { HandleRvForDoubleCoins(); });
  handlers += SkipLevelButton::SkipLevelRequested.Subscribe([] { HandleRvForSkipLevel(); });
}

void EventsController::Shutdown() { Handlers().Clear(); }

void EventsController::ResetForTests() {
  Shutdown();
  _currentLevel = 0;
  _levelFailed = 0;
  _isLevelFailed = false;
  _lastEventSent = DeltaEventType::Default;
  _parameters.clear();
}

void EventsController::HandleMissionStarted(int level) {
  _parameters.clear();
  _currentLevel = level;
  AddMissionCommonParams();
  SendEvent(DeltaEventType::MissionStarted, "missionStarted");
}

void EventsController::HandleMissionCompleted() {
  _parameters.clear();
  AddMissionCommonParams();
  AddParameter("rvAvailable", RVUtils::CanShow());
  // Changed only after the parameters are built, so a win on a second attempt still reports
  // "retry".
  SetLevelFailed(false);
  SendEvent(DeltaEventType::MissionCompleted, "missionCompleted");
}

void EventsController::HandleMissionFailed() {
  _parameters.clear();
  AddMissionCommonParams();
  // Also after the parameters: a first failure at level 3 goes out as "new", and the next start of
  // level 3 as "retry".
  SetLevelFailed(true);
  SendEvent(DeltaEventType::MissionFailed, "missionFailed");
}

void EventsController::HandleMissionAbandoned() {
  if (_lastEventSent == DeltaEventType::MissionFailed) return;
  _parameters.clear();
  AddMissionCommonParams();
  SetLevelFailed(true);
  SendEvent(DeltaEventType::MissionAbandoned, "missionAbandoned");
}

void EventsController::HandleRvForDoubleCoins() {
  _parameters.clear();
  AddParameter("missionID", std::to_string(_currentLevel));
  SendEvent(DeltaEventType::DoubleCoinsRV, "doubleCoins");
}

// Shares the double-coins kind on purpose: the back end has always seen both under it.
void EventsController::HandleRvForSkipLevel() {
  _parameters.clear();
  AddParameter("missionID", std::to_string(_currentLevel));
  SendEvent(DeltaEventType::DoubleCoinsRV, "skipLevel");
}

void EventsController::AddMissionCommonParams() {
  const std::string level = std::to_string(_currentLevel);
  AddParameter("isTutorial", false);
  AddParameter("missionType", std::string("levels"));
  AddParameter("missionID", level);
  AddParameter("missionName", level);
  AddParameter("missionStartedType", GetMissionStartedType());
}

std::string EventsController::GetMissionStartedType() {
  // With level 5 failed, levels up to 5 count as "retry" and level 6 as "new".
  return _isLevelFailed && _levelFailed >= _currentLevel ? "retry" : "new";
}

// A win clears the mark only above the failed level: after failing 3, winning 3 keeps it, and
// winning 4 resets it to -1.
void EventsController::SetLevelFailed(bool isFail) {
  if (isFail) {
    _isLevelFailed = true;
    _levelFailed = _currentLevel;
  } else if (_levelFailed < _currentLevel) {
    _isLevelFailed = false;
    _levelFailed = -1;
  }
}

void EventsController::SendEvent(DeltaEventType currentEvent, const std::string& eventName) {
  // Compares kinds, not names or levels: of two MissionStarted in a row only the first is sent,
  // even if the level differs.
  if (currentEvent == _lastEventSent) return;
  if (currentEvent == DeltaEventType::MissionAbandoned && _lastEventSent == DeltaEventType::MissionFailed) return;
  IQoWAnalyticsServices* analytics = QoWrapper::Analytics();
  if (analytics == nullptr) return;
  analytics->LogEvent(eventName, _parameters);
  // Recorded only once the event has gone to the service, so a kind that found no service is not
  // suppressed next time. LevelUp is not recorded and leaves the comparison for the next event
  // unchanged.
  if (currentEvent != DeltaEventType::LevelUp) _lastEventSent = currentEvent;
}

}  // namespace game
