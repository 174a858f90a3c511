// The group-based A/B pieces: the test's data (its name and the groups it knows), the older
// group test that maps a stored group name to a group, and the filter base for objects that
// exist only in some groups. The start-up flow never feeds the group test; it is kept complete
// for a back end that sends group names.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/channel.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "game/services/ab_test_group.h"
#include "game/services/singleton_create.h"

namespace game {

class AbTestService;

struct ValidResponse {
  ABTestGroup group = ABTestGroup::GroupAll;
  std::string groupName;
  bool groupValue = false;

  ValidResponse() = default;
  ValidResponse(std::string name, bool value, ABTestGroup testGroup)
      : group(testGroup), groupName(std::move(name)), groupValue(value) {}
};

struct ABTestData {
  std::string testName;
  std::vector<ValidResponse> validResponsesList = {{"default", false, ABTestGroup::Control},
                                                   {"", false, ABTestGroup::GroupAll},
                                                   {"", false, ABTestGroup::GroupAll},
                                                   {"devTest", false, ABTestGroup::GroupAll}};

  // By group name, in list order; a repeated name keeps its first entry and is logged once.
  std::map<std::string, ValidResponse> GetValidResponses() const;
  // The name of a uniformly drawn entry; empty for an empty list.
  std::string GetRandomGroupName() const;
};

// "----------------------- <name>" in the log, then the name (empty without data).
std::string TestNameOf(const ABTestData* testData);

class ABTest : public SingletonCreate<ABTest> {
 public:
  static constexpr const char* kTypeName = "game::ABTest";

  // channels of this test
  engine::Channel<ABTestGroup> OnABTestReady{"ABTest.OnABTestReady"};

  // authored
  std::shared_ptr<const ABTestData> testData;

  // A name the data does not list counts as "control".
  void SetABResult(const std::string& result);
  // The listed group of the result; Control when the result is not listed.
  ABTestGroup GetABResult() const;
  std::string GetDefaultGroup() const;
  std::string GetTestName() const { return TestNameOf(testData.get()); }
  const std::string& testResults() const { return _testResults; }

  void Awake() override;

 private:
  std::string _testResults;
  std::map<std::string, ValidResponse> _abOptions;
  AbTestService* _abTestService = nullptr;
};

// The base of objects that exist only in some groups. No object of the game uses it yet.
class ABTestable : public engine::Component {
 public:
  ABTestGroup abTestGroup = ABTestGroup::GroupAll;

  // The analytics service's group matches, or either side is GroupAll. False without the service.
  bool IsCorrectTestGroup() const;
  // Makes `callback` the only handler of the debug group switch.
  void RegisterOnAbDebugToggle(engine::Function<void()> callback);

 private:
  engine::Subscription _debugToggle;
};

}  // namespace game
