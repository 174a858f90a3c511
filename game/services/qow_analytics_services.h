// The analytics service: forwards events to the SDK's analytics, carries the mission signals the
// stage flow raises, and tracks the player's A/B group (the start-up waits for it when the game
// uses A/B testing).
#pragma once

#include "game/services/qow_services.h"

namespace game {

class QoWAnalyticsServices : public IQoWAnalyticsServices {
 public:
  static constexpr const char* kDebugAbGroupKey = "Debug_AbGroup";

  // authored
  bool useABTest = true;

  // state
  bool isABTestReady = false;
  ABTestGroup ActiveTestGroup = ABTestGroup::GroupA;

  // Subscribes to the A/B test (when used) and starts the mission events.
  void Initialize() override;
  // Sends to the SDK, then logs the event in development builds; any error is logged and swallowed.
  void LogEvent(const std::string& eventName, const EventParameters& parameters) override;
  bool IsABActiveAndReady() override { return !useABTest || isABTestReady; }
  // Next group, wrapping from GroupAll to Control; raises OnABDebugToggle.
  void DebugSwitchGroup() override;
  // "Debug_AbGroup" modulo 6 when set (not -1), else ActiveTestGroup.
  ABTestGroup GetActiveGroup() override;
  void OnReceiveAbGroup(ABTestGroup group);

  // lifecycle
  void Awake() override;
  void OnDestroy() override;

 private:
  PublisherSdk* _sdk = nullptr;
  engine::Subscription _abTestReady;
};

// The development log text of one event: "DDNA Event: name params:\n key: value\n...".
std::string DescribeEvent(const std::string& eventName, const EventParameters& parameters);

}  // namespace game
