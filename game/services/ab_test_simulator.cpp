/*
 * Two timed coroutines play the back end. Start runs the first, which waits, writes a group name
 * into the valid response and raises the ready event; RequestEngagement runs the second, which
 * waits again and raises the answer. Answers go out on the static channel rather than to the
 * caller, so a listener must subscribe before it asks.
 */
#include "game/services/ab_test_simulator.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/services/ab_test.h"
#include "game/services/qow_analytics_services.h"

namespace game {

nlohmann::json AbTestSimulator::CannedResponse(bool valid) {
  // Lists of key and value pairs become JSON objects here. The empty case is spelled object()
  // because empty braces would give null, which is not a map.
  return {
      {"parameters",
       valid ? nlohmann::json{{"speedMultiplier", "0.8"}, {"pyxVersion", "group_X"}} : nlohmann::json::object()},
      {"transactionID", "2345363456234"},
      {"eventParams",
       {{"responseEngagementType", "ABTEST"},
        {"responseVariantName", valid ? "group_b - description" : "group_a - control"},
        {"platform", "IOS"},
        {"sdkVersion", "local-1.0"},
        {"responseEngagementID", "23456"},
        {"responseMessageSequence", "0"},
        {"responseDecisionpointName", "needPYX"},
        {"responseTransactionID", "234235345534634242626526"},
        {"responseEngagementName", "AB test description"}}},
  };
}

void AbTestSimulator::Awake() {
  if (!engine::Application::IsEditor()) {
    // Outside the editor the whole object goes; a duplicate inside it loses only this component.
    engine::Destroy(gameObject());
    return;
  }
  if (instance != nullptr) {
    engine::Destroy(*this);
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void AbTestSimulator::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AbTestSimulator::Start() { StartCoroutine(SimulateReady()); }

engine::Routine AbTestSimulator::SimulateReady() {
  co_await engine::RealSeconds{engine::Random::Range(minDeltaDNAWaitTime, maxDeltaDNAWaitTime)};
  // The name is written before the ready event, so a request made from a ready handler already
  // gets it.
  if (simulationState == SimulationState::ValidResponse) RandomizeAbGroup();
  if (OnDeltaDnaReadyEvent.HandlerCount() > 0) OnDeltaDnaReadyEvent.Raise(true);
}

bool AbTestSimulator::RequestEngagement(const std::string& /*decisionPoint*/, const KeyValuePairs& /*parameters*/) {
  if (simulationState == SimulationState::NoInternet) {
    // Raised before this returns, so the caller's handler runs inside its own request. The empty
    // object has no "parameters" key at all, unlike the invalid response, whose "parameters" is an
    // empty map.
    OnEngagementRequestComplete.Raise("needPYX", nlohmann::json::object());
    return true;
  }
  StartCoroutine(SimulateAnswer());
  return true;
}

engine::Routine AbTestSimulator::SimulateAnswer() {
  co_await engine::RealSeconds{engine::Random::Range(minTime, maxTime)};
  // The state is read after the wait, so changing it meanwhile changes the answer; going offline
  // by then gives the invalid response.
  OnEngagementRequestComplete.Raise(
      "needPYX", simulationState == SimulationState::ValidResponse ? validResponse : invalidResponse);
}

void AbTestSimulator::RandomizeAbGroup() {
  if (abTestData == nullptr) return;
  const int debugGroup = engine::SettingsStore::Instance().GetInt(QoWAnalyticsServices::kDebugAbGroupKey, -1);
  // A stored value of -1 counts as no debug choice. Debug 2 with override 0 picks entry 2; no
  // debug choice with override -1 draws at random; debug -3 is an error, not a draw.
  const int index = debugGroup != -1 ? debugGroup : overrideGroupIndex;
  std::string name;
  if (debugGroup == -1 && overrideGroupIndex < 0) {
    name = abTestData->GetRandomGroupName();
  } else if (index >= 0 && index < static_cast<int>(abTestData->validResponsesList.size())) {
    name = abTestData->validResponsesList[static_cast<std::size_t>(index)].groupName;
  } else {
    engine::Log::Error("AbTestSimulator::RandomizeAbGroup:: no group at index " + std::to_string(index));
    return;
  }
  // This edits the response itself, so every later valid answer carries the name until the next
  // call.
  validResponse["parameters"]["pyxVersion"] = name;
}

void AbTestSimulator::LogEvent(const std::string& eventName, const KeyValuePairs& eventParameters) {
  // Starting from an object makes an event without parameters log {} rather than null.
  nlohmann::json parameters = nlohmann::json::object();
  for (const auto& [key, value] : eventParameters) parameters[key] = KeyValueText(value);
  engine::Log::Info("AbTestSimulator:: " + eventName + " " + parameters.dump());
}

}  // namespace game
