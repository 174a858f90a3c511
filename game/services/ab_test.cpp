/*
 * Group names become groups through a map that ABTest::Awake copies from the test data, so
 * SetABResult recognises a name only after Awake, and later changes to the data go unseen.
 * ABTestable does not use that map: it asks the analytics service for the active group at each
 * check.
 */
#include "game/services/ab_test.h"

#include <set>

#include "engine/core/function.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "game/services/ab_test_service.h"
#include "game/services/qo_wrapper.h"

namespace game {

std::map<std::string, ValidResponse> ABTestData::GetValidResponses() const {
  std::map<std::string, ValidResponse> responses;
  std::set<std::string> reported;
  for (const ValidResponse& response : validResponsesList) {
    // emplace leaves an existing entry untouched, which is what makes the first one count. The
    // default list holds "" twice, so its third entry is dropped with a warning; a further ""
    // would be dropped silently.
    if (responses.emplace(response.groupName, response).second) continue;
    if (reported.insert(response.groupName).second)
      engine::Log::Warning("ABTestData:: the group name \"" + response.groupName + "\" of test \"" + testName +
                           "\" is listed more than once; its first entry counts");
  }
  return responses;
}

std::string ABTestData::GetRandomGroupName() const {
  if (validResponsesList.empty()) return "";
  // The draw is over entries, not distinct names: in the default list "" fills two of four places
  // and comes up half the time.
  return validResponsesList[static_cast<std::size_t>(
                                engine::Random::Range(0, static_cast<int>(validResponsesList.size())))]
      .groupName;
}

std::string TestNameOf(const ABTestData* testData) {
  const std::string name = testData != nullptr ? testData->testName : "";
  engine::Log::Info("----------------------- " + name);
  return name;
}

void ABTest::Awake() {
  SingletonCreate::Awake();
  // If the base Awake has marked this object for destruction, it must not subscribe or build its
  // map.
  if (gameObject().IsBeingDestroyed()) return;
  _abTestService = gameObject().GetComponent<AbTestService>();
  if (_abTestService != nullptr)
    _subscriptions +=
        _abTestService->OnAbTestGroupReceived.Subscribe([this](const std::string& result) { SetABResult(result); });
  if (testData != nullptr) _abOptions = testData->GetValidResponses();
}

void ABTest::SetABResult(const std::string& result) {
  // "control" need not be listed itself. With the default list an unknown "groupX" is stored as
  // "control", which GetABResult then fails to find and reports as Control. The result is stored
  // before the raise, so handlers can already read it.
  _testResults = _abOptions.count(result) > 0 ? result : "control";
  OnABTestReady.Raise(GetABResult());
  const std::string name = testData != nullptr ? testData->testName : "";
  engine::Log::Warning("=== AB TEST: test name :  " + name);
  engine::Log::Warning("=== AB TEST: PyxVersion :  " + _testResults);
}

ABTestGroup ABTest::GetABResult() const {
  const auto it = _abOptions.find(_testResults);
  return it == _abOptions.end() ? ABTestGroup::Control : it->second.group;
}

std::string ABTest::GetDefaultGroup() const {
  const auto it = _abOptions.find("default");
  return it == _abOptions.end() ? "default" : it->second.groupName;
}

bool ABTestable::IsCorrectTestGroup() const {
  IQoWAnalyticsServices* analytics = QoWrapper::Analytics();
  if (analytics == nullptr) return false;
  const ABTestGroup group = analytics->GetActiveGroup();
  return group == abTestGroup || group == ABTestGroup::GroupAll || abTestGroup == ABTestGroup::GroupAll;
}

void ABTestable::RegisterOnAbDebugToggle(engine::Function<void()> callback) {
  // Dropped first, so the old handler goes even when there is no service to subscribe to.
  _debugToggle.Reset();
  if (IQoWAnalyticsServices* analytics = QoWrapper::Analytics())
    _debugToggle = analytics->OnABDebugToggle.Subscribe(std::move(callback));
}

}  // namespace game
