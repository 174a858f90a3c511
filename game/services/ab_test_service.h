// The A/B decision request at start-up: when the SDK reports its analytics ready it sends one
// decision-point request, stores the decision ("abtest_group", "abtest_version") and hands the
// parameters (possibly none) to the parameter test, which switches the feature flags. Unreachable
// back ends, empty answers and the start-up watchdog all end in the same empty decision.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/base/key_value_pairs.h"

namespace game {

class PublisherSdk;

class AbTestService : public engine::Component {
 public:
  static constexpr const char* ABTEST_CURRENT_VERSION_KEY = "abtest_version";
  static constexpr const char* ABTEST_GROUP_KEY = "abtest_group";
  static constexpr const char* LOG_TAG = "QO_DEBUG:: ABTEST:: ";
  static constexpr int ABTEST_VERSION = 1;
  static constexpr const char* DECISION_POINT = "needPYX";
  static constexpr float kDecisionTimeoutSeconds = 5.0f;
  // The group stored when a response carried parameters.
  static constexpr const char* kParametersGroup = "parametersGroup";

  // The one live service, or none.
  static AbTestService* Instance() { return instance; }

  // channels of this service (they start with no handler)
  engine::Channel<const std::string&> OnAbTestGroupReceived{"AbTestService.OnAbTestGroupReceived",
                                                            engine::NoInitialHandler{}};
  // Null stands for parameters that were not a map.
  engine::Channel<const KeyValuePairs*> OnAbTestParamsReceived{"AbTestService.OnAbTestParamsReceived",
                                                               engine::NoInitialHandler{}};

  bool hasRequestedAbTestGroup = false;

  // ---- Stored decision
  std::string AbTestGroup() const;
  // Stores the group; a non-empty one is announced on OnAbTestGroupReceived. Nothing calls it yet.
  void AbTestGroup(const std::string& value);
  int AbTestCurrentVersion() const;
  void AbTestCurrentVersion(int version);
  bool IsAbTestGroupObtained() const { return !AbTestGroup().empty(); }

  // ---- The request
  // The SDK's ready event: true sends the one request of the run, false stores the empty decision.
  void OnDeltaDnaReadyEvent(bool isDeltaDnaReady);
  void RequestAbTestGroup();
  bool SendDecisionPoint(const KeyValuePairs& parameters);
  void OnEngagementRequestComplete(const std::string& decisionPoint, const nlohmann::json& response);
  void ResetAbTestGroup();
  // Stores the decision, flushes the settings and hands the parameters on.
  void SetAbTestGroup(const std::string& abTestValue, const KeyValuePairs* abTestParams);
  // The start-up gave up waiting: the empty decision now, and nothing that arrives later counts,
  // so no flag changes once the game has started.
  void OnStartupTimeout();
  // Development builds only, prefixed with LOG_TAG.
  static void DebugLog(const std::string& log);

  // lifecycle
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline AbTestService* instance = nullptr;
  PublisherSdk* _sdk = nullptr;
  bool _startupClosed = false;
};

// The "parameters" object of a response as key-value pairs; lists and objects keep their JSON text.
KeyValuePairs ParametersFromJson(const nlohmann::json& parameters);

}  // namespace game
