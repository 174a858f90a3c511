// The parameter-based A/B test the start-up uses: the decision's parameters switch the shared
// feature list, and the test reports ready (always in the Control group) so the start-up goes on.
#pragma once

#include <memory>
#include <string>

#include "engine/core/channel.h"
#include "game/base/key_value_pairs.h"
#include "game/services/ab_test_group.h"
#include "game/services/singleton_create.h"

namespace game {

class AbTestService;
struct ABTestData;
struct FeaturesListConfig;

class ABTestWithParameters : public SingletonCreate<ABTestWithParameters> {
 public:
  static constexpr const char* kTypeName = "game::ABTestWithParameters";

  // channels of this test
  engine::Channel<ABTestGroup> OnABTestReady{"ABTestWithParameters.OnABTestReady"};

  // authored
  std::shared_ptr<const ABTestData> testData;
  // The feature list the whole game reads; the parameters change it in memory.
  FeaturesListConfig* featuresConfig = nullptr;

  // Applies the parameters (null: they were not a map) and reports ready in Control.
  void SetABParams(const KeyValuePairs* keyValuePairs);
  std::string GetTestName() const;

  // lifecycle: no single-instance check; the instance is found through Instance().
  void Awake() override;

 private:
  AbTestService* _abTestService = nullptr;
};

}  // namespace game
