// The mission events sent to analytics: it hears the analytics service's mission signals and the
// two rewarded-video requests, builds each event's parameters in their fixed order, suppresses an
// event of the same kind as the last one sent, and sends through QoWrapper.Analytics.
// Its state lives for the process; Shutdown drops its handlers with the analytics service, and
// ResetForTests also forgets the state.
#pragma once

#include <cstdint>
#include <string>

#include "game/services/publisher_sdk.h"

namespace game {

enum class DeltaEventType : std::int32_t {
  MissionStarted = 0,
  MissionCompleted = 1,
  MissionFailed = 2,
  MissionAbandoned = 3,
  LevelUp = 4,
  Default = 5,
  DoubleCoinsRV = 6,
  SkipLevelRV = 7,
};

class EventsController {
 public:
  // Subscribes the six handlers (again from scratch when called twice).
  static void Initialize();
  static void HandleMissionStarted(int level);
  static void HandleMissionCompleted();
  static void HandleMissionFailed();
  static void HandleMissionAbandoned();
  static void HandleRvForDoubleCoins();
  static void HandleRvForSkipLevel();
  static void AddMissionCommonParams();
  static std::string GetMissionStartedType();
  static void SetLevelFailed(bool isFail);
  static void SendEvent(DeltaEventType currentEvent, const std::string& eventName);

  // Drops the handlers; the state stays (the analytics service went away).
  static void Shutdown();
  // Drops the handlers and restores the state of a fresh process.
  static void ResetForTests();

  // state, for tests
  static int currentLevel() { return _currentLevel; }
  static DeltaEventType lastEventSent() { return _lastEventSent; }

 private:
  static void AddParameter(const std::string& key, KeyValue value) { _parameters.emplace_back(key, std::move(value)); }

  static inline int _currentLevel = 0;
  static inline int _levelFailed = 0;
  static inline bool _isLevelFailed = false;
  static inline DeltaEventType _lastEventSent = DeltaEventType::Default;
  static inline EventParameters _parameters;  // cleared and refilled for every event
};

}  // namespace game
