/*
 * Ready signals, answers and the start-up timeout all end in SetAbTestGroup, which saves the
 * decision before raising its parameters. Two flags keep the order: hasRequestedAbTestGroup lets a
 * single ready signal send the request, and _startupClosed turns away signals and answers that
 * come after the timeout. Awake must have found the SDK before a request can leave.
 */
#include "game/services/ab_test_service.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/services/ab_test_with_parameters.h"
#include "game/services/publisher_sdk.h"
#include "game/services/qow_services.h"

namespace game {

namespace {
// A named object because decisions travel by address: a pointer to this empty map means no
// parameters, which receivers can tell from null.
const KeyValuePairs kNoParameters;
}  // namespace

KeyValuePairs ParametersFromJson(const nlohmann::json& parameters) {
  KeyValuePairs pairs;
  for (const auto& [key, value] : parameters.items()) {
    // The order of the number tests matters: is_number is true for integers too, so the integer
    // test comes first. 3 is kept as an integer, 3.0 as a double, and "0.8" in quotes stays a
    // string.
    if (value.is_boolean())
      pairs[key] = value.get<bool>();
    else if (value.is_number_integer())
      pairs[key] = value.get<std::int64_t>();
    else if (value.is_number())
      pairs[key] = value.get<double>();
    else if (value.is_string())
      pairs[key] = value.get<std::string>();
    else if (value.is_null())
      pairs[key] = std::monostate{};
    else
      pairs[key] = value.dump();
  }
  return pairs;
}

void AbTestService::DebugLog(const std::string& log) {
  if (engine::Application::IsDevelopmentBuild()) engine::Log::Info(LOG_TAG + log);
}

void AbTestService::Awake() {
  DebugLog("Awake");
  // A second service stops here, before it can subscribe and answer the same ready signal twice.
  if (instance != nullptr) {
    engine::Destroy(*this);
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  _sdk = FindPublisherSdk(*this, "AbTestService");
  if (_sdk == nullptr) return;
  _subscriptions += _sdk->AnalyticsReady.Subscribe([this](bool ready) { OnDeltaDnaReadyEvent(ready); });
}

void AbTestService::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the live service.
  if (instance == this) instance = nullptr;
}

std::string AbTestService::AbTestGroup() const {
  return engine::SettingsStore::Instance().GetString(ABTEST_GROUP_KEY, "");
}

void AbTestService::AbTestGroup(const std::string& value) {
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetString(ABTEST_GROUP_KEY, value);
  store.SetInt(ABTEST_CURRENT_VERSION_KEY, ABTEST_VERSION);
  store.Save();
  // Raised after the save, so a handler that reads the settings finds the new group.
  if (!value.empty() && OnAbTestGroupReceived.HandlerCount() > 0) OnAbTestGroupReceived.Raise(value);
}

int AbTestService::AbTestCurrentVersion() const {
  return engine::SettingsStore::Instance().GetInt(ABTEST_CURRENT_VERSION_KEY, ABTEST_VERSION);
}

void AbTestService::AbTestCurrentVersion(int version) {
  engine::SettingsStore::Instance().SetInt(ABTEST_CURRENT_VERSION_KEY, version);
}

void AbTestService::OnDeltaDnaReadyEvent(bool isDeltaDnaReady) {
  DebugLog(std::string("QO_DEBUG:: OnDeltaDnaReadyEvent -> isDeltaDnaReady = ") + BoolValueText(isDeltaDnaReady) +
           ", IsAbTestGroupObtained = " + BoolValueText(IsAbTestGroupObtained()) +
           ", hasRequestedAbTestGroup = " + BoolValueText(hasRequestedAbTestGroup));
  if (_startupClosed) return;
  if (!isDeltaDnaReady) {
    // The request flag stays unset here, so a later true can still send the request and replace
    // this empty decision.
    SetAbTestGroup("", &kNoParameters);
    return;
  }
  if (hasRequestedAbTestGroup) return;
  // Set before sending, so a ready signal raised during the send cannot start a second request.
  hasRequestedAbTestGroup = true;
  DebugLog("OnDeltaDnaReadyEvent -> requesting the A/B test group");
  RequestAbTestGroup();
}

void AbTestService::RequestAbTestGroup() {
  ABTestWithParameters* test = ABTestWithParameters::Instance();
  const std::string testName = test != nullptr ? test->GetTestName() : "";
  DebugLog(std::string("RequestAbTestGroup -> DECISION_POINT = ") + DECISION_POINT + ", TEST_NAME = " + testName);
  SendDecisionPoint({{"testName", testName}});
}

bool AbTestService::SendDecisionPoint(const KeyValuePairs& parameters) {
  // Without an SDK nothing is sent and no answer will follow.
  if (_sdk == nullptr) return false;
  return _sdk->RequestDecisionPoint(
      DECISION_POINT, parameters,
      [this](const std::string& decisionPoint, const nlohmann::json& response) {
        OnEngagementRequestComplete(decisionPoint, response);
      },
      kDecisionTimeoutSeconds);
}

void AbTestService::OnEngagementRequestComplete(const std::string& decisionPoint, const nlohmann::json& response) {
  DebugLog("OnEngagementRequestComplete -> decisionPoint = " + decisionPoint + ", response = " + response.dump());
  if (_startupClosed) return;
  // The contains test must come before the lookup below: operator[] on a const json object
  // requires the key to exist.
  if (!response.is_object() || !response.contains("parameters")) {
    ResetAbTestGroup();
    return;
  }
  const nlohmann::json& parameters = response["parameters"];
  if (!parameters.is_object()) {
    // The group is stored as for a proper answer, but null goes out in place of a map;
    // {"parameters": []} ends here, while {"parameters": {}} goes on with an empty map.
    SetAbTestGroup(kParametersGroup, nullptr);
    return;
  }
  const KeyValuePairs pairs = ParametersFromJson(parameters);
  // The pairs live only until this call returns, so a receiver must copy what it wants to keep.
  SetAbTestGroup(kParametersGroup, &pairs);
}

void AbTestService::ResetAbTestGroup() { SetAbTestGroup("", &kNoParameters); }

void AbTestService::SetAbTestGroup(const std::string& abTestValue, const KeyValuePairs* abTestParams) {
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetString(ABTEST_GROUP_KEY, abTestValue);
  store.SetInt(ABTEST_CURRENT_VERSION_KEY, ABTEST_VERSION);
  store.Save();
  if (OnAbTestParamsReceived.HandlerCount() > 0) OnAbTestParamsReceived.Raise(abTestParams);
}

// This replaces even a decision already received, so it is for a start-up that is still waiting.
// SetAbTestGroup does not look at _startupClosed itself; only the ready and answer handlers do, so
// a direct call still stores and raises after this.
void AbTestService::OnStartupTimeout() {
  hasRequestedAbTestGroup = true;
  SetAbTestGroup("", &kNoParameters);
  _startupClosed = true;
}

}  // namespace game
