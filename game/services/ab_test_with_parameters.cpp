/*
 * Passes the service's parameters on to the feature list and then announces readiness. Without an
 * AbTestService on the same object nothing is subscribed, and only a direct SetABParams call
 * raises OnABTestReady here.
 */
#include "game/services/ab_test_with_parameters.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/config/features_list_config.h"
#include "game/services/ab_test.h"
#include "game/services/ab_test_service.h"

namespace game {

void ABTestWithParameters::Awake() {
  _abTestService = gameObject().GetComponent<AbTestService>();
  if (_abTestService == nullptr) return;
  _subscriptions += _abTestService->OnAbTestParamsReceived.Subscribe(
      [this](const KeyValuePairs* keyValuePairs) { SetABParams(keyValuePairs); });
}

void ABTestWithParameters::SetABParams(const KeyValuePairs* keyValuePairs) {
  if (featuresConfig != nullptr) featuresConfig->SetConfigFromKeyValuePairs(keyValuePairs);
  // Comes after the feature list has been handled, so handlers that read it see the new values; a
  // null featuresConfig does not hold the signal back.
  OnABTestReady.Raise(ABTestGroup::Control);
}

std::string ABTestWithParameters::GetTestName() const { return TestNameOf(testData.get()); }

}  // namespace game
