/*
 * Passes game events to the publisher SDK and answers which A/B group the player is in. Initialize
 * subscribes to the A/B test before it starts EventsController; the test's signal reaches
 * OnReceiveAbGroup, which sets the group that GetActiveGroup returns unless a debug value is
 * stored. OnDestroy shuts EventsController down again.
 */
#include "game/services/qow_analytics_services.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/services/ab_test_with_parameters.h"
#include "game/services/events_controller.h"
#include "game/services/qow_services.h"

namespace game {

std::string DescribeEvent(const std::string& eventName, const EventParameters& parameters) {
  std::string lines;
  // Only the first parameter follows a space: two of them read " a: x" and then "b: y" on the next
  // line.
  for (const auto& [key, value] : parameters) {
    if (!lines.empty()) lines += "\n";
    lines += key + ": " + KeyValueText(value);
  }
  return "DDNA Event: " + eventName + " params:\n " + lines;
}

void QoWAnalyticsServices::Awake() { _sdk = FindPublisherSdk(*this, "QoWAnalyticsServices"); }

void QoWAnalyticsServices::OnDestroy() { EventsController::Shutdown(); }

void QoWAnalyticsServices::Initialize() {
  if (useABTest) {
    if (ABTestWithParameters* test = ABTestWithParameters::Instance())
      _abTestReady = test->OnABTestReady.Subscribe([this](ABTestGroup group) { OnReceiveAbGroup(group); });
  }
  EventsController::Initialize();
}

void QoWAnalyticsServices::OnReceiveAbGroup(ABTestGroup group) {
  isABTestReady = true;
  ActiveTestGroup = group;
}

void QoWAnalyticsServices::LogEvent(const std::string& eventName, const EventParameters& parameters) {
  try {
    // If the SDK throws, control goes to the catch and the development log line is skipped too.
    if (_sdk != nullptr) _sdk->LogEvent(eventName, parameters);
    if (engine::Application::IsDevelopmentBuild()) engine::Log::Info(DescribeEvent(eventName, parameters));
  } catch (const std::exception& error) {
    engine::Log::Error("QoWAnalyticsServices::LogEvent:: " + eventName + ": " + error.what());
  }
}

void QoWAnalyticsServices::DebugSwitchGroup() {
  // With six groups, index 5 steps to (5 + 1) % 6 = 0.
  ActiveTestGroup = static_cast<ABTestGroup>((static_cast<int>(ActiveTestGroup) + 1) % kABTestGroupCount);
  OnABDebugToggle.Raise();
}

ABTestGroup QoWAnalyticsServices::GetActiveGroup() {
  // The default is -1, so a missing key and a stored -1 both mean no override; a stored 7 gives
  // group 7 % 6 = 1.
  const int debugGroup = engine::SettingsStore::Instance().GetInt(kDebugAbGroupKey, -1);
  if (debugGroup == -1) return ActiveTestGroup;
  // A negative value other than -1 keeps C++'s negative remainder, as the group switch always did.
  return static_cast<ABTestGroup>(debugGroup % kABTestGroupCount);
}

}  // namespace game
