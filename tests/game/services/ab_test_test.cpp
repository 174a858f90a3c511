// The A/B pieces beside the start-up path: parameters that are not a map, the group-based test
// and its data, the group filter, and the development simulator.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "game/config/feature_flags.h"
#include "game/services/ab_test_service.h"
#include "game/services/ab_test_simulator.h"
#include "game/services/ab_test_with_parameters.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

class ABTestTest : public ServicesFixture {
 protected:
  // Each test starts once the services report ready, so the answers it sends come after the
  // start-up exchange and not in the middle of it.
  void SetUp() override {
    Build(LocalSdkSettings{});
    ASSERT_GT(SecondsUntilReady(), 0);
  }
  static std::size_t Count(const std::string& text, const std::string& fragment) {
    std::size_t count = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
  }
};

TEST_F(ABTestTest, ParametersThatAreNotAMapStoreTheGroupAndChangeNoFlag) {
  // The callback writes into this vector by reference. It is declared before the subscription, so
  // it is destroyed after it.
  std::vector<ABTestGroup> reported;
  const engine::Subscription ready =
      ABTestWithParameters::Existing()->OnABTestReady.Subscribe([&](ABTestGroup group) { reported.push_back(group); });
  // "parameters" holds a plain string here instead of a map. The string is also the name of a
  // flag, which shows that the text alone must not switch that flag on.
  AbTestService::Instance()->OnEngagementRequestComplete("needPYX", {{"parameters", "faster_tools"}});
  EXPECT_EQ(store.GetString("abtest_group"), "parametersGroup");
  EXPECT_FALSE(IsFeatureEnabled(*features, "faster_tools"));
  EXPECT_EQ(reported, std::vector<ABTestGroup>{ABTestGroup::Control}) << "the test still reports ready";
}

TEST_F(ABTestTest, TheGroupTestMapsStoredNamesToGroupsAndUnknownOnesToControl) {
  ABTest* test = ABTest::Existing();
  ASSERT_NE(test, nullptr);
  std::vector<ABTestGroup> reported;
  const engine::Subscription ready =
      test->OnABTestReady.Subscribe([&](ABTestGroup group) { reported.push_back(group); });
  // "devTest" is a name the test knows and maps to GroupAll. "group_z" is unknown: the result
  // falls back to "control", while the store keeps the raw name as it was received.
  AbTestService::Instance()->AbTestGroup("devTest");
  EXPECT_EQ(test->testResults(), "devTest");
  AbTestService::Instance()->AbTestGroup("group_z");
  EXPECT_EQ(test->testResults(), "control");
  EXPECT_EQ(store.GetString("abtest_group"), "group_z");
  EXPECT_EQ(reported, (std::vector<ABTestGroup>{ABTestGroup::GroupAll, ABTestGroup::Control}));
  EXPECT_EQ(test->GetDefaultGroup(), "default");
  EXPECT_NE(log.Text().find("=== AB TEST: PyxVersion :  control"), std::string::npos);
  // The default list names the empty group twice: the first entry counts, said once.
  EXPECT_EQ(Count(log.Text(), "is listed more than once"), 1u);
}

TEST_F(ABTestTest, TheGroupFilterMatchesItsGroupOrGroupAll) {
  auto& filtered = runtime->CreateObject("Filtered").AddComponent<ABTestable>();
  filtered.abTestGroup = ABTestGroup::GroupB;
  struct Case {
    int debugGroup;
    bool correct;
  };
  // The debug value is taken modulo six. 5 is GroupAll and passes the filter, 1 is another group
  // and fails, 2 is GroupB itself, and 8 wraps to 2.
  for (const Case& c : {Case{5, true}, Case{1, false}, Case{2, true}, Case{8, true}}) {
    store.SetInt("Debug_AbGroup", c.debugGroup);
    EXPECT_EQ(filtered.IsCorrectTestGroup(), c.correct) << c.debugGroup;
  }
  int first = 0, second = 0;
  // The component holds one callback, so registering again replaces the first instead of adding to
  // it.
  filtered.RegisterOnAbDebugToggle([&] { ++first; });
  filtered.RegisterOnAbDebugToggle([&] { ++second; });
  QoWrapper::Analytics()->DebugSwitchGroup();
  EXPECT_EQ(first, 0) << "the later callback replaced the earlier one";
  EXPECT_EQ(second, 1);
}

TEST_F(ABTestTest, TheSimulatorLeavesOutsideTheEditorAndAnswersLikeTheBackEnd) {
  // A single step is enough for the simulator to remove its own object from the scene and leave no
  // instance behind.
  runtime->CreateObject("Simulator").AddComponent<AbTestSimulator>();
  Step();
  EXPECT_EQ(runtime->Find("Simulator"), nullptr);
  EXPECT_EQ(AbTestSimulator::Instance(), nullptr);

  AbTestSimulator simulator;  // its answers, off the scene
  simulator.abTestData = abData;
  struct Case {
    int debugGroup;
    int overrideIndex;
    const char* pyxVersion;
  };
  // With the debug group at -1 the override index decides, and entry 3 is "devTest". Debug group 0
  // wins over that override and gives "default". 9 lies outside the list, so the answer is
  // "default" with one logged error.
  const Case cases[] = {{-1, 3, "devTest"}, {0, 3, "default"}, {9, 0, "default"}};
  for (const Case& c : cases) {
    store.SetInt("Debug_AbGroup", c.debugGroup);
    simulator.overrideGroupIndex = c.overrideIndex;
    // Cleared in each round, so the count below belongs to this case alone.
    errors.clear();
    simulator.RandomizeAbGroup();
    EXPECT_EQ(simulator.validResponse["parameters"]["pyxVersion"], c.pyxVersion) << c.debugGroup;
    EXPECT_EQ(errors.size(), c.debugGroup == 9 ? 1u : 0u) << "an index outside the list is logged, not thrown";
  }
  // With both indices at -1 nothing fixes the group, and the simulator draws at random.
  store.SetInt("Debug_AbGroup", -1);
  simulator.overrideGroupIndex = -1;
  // The fixed seed makes the 64 draws the same on each run, so the check for a complete set cannot
  // fail by chance.
  engine::Random::InitState(7);
  std::set<std::string> drawn;
  for (int i = 0; i < 64; ++i) {
    simulator.RandomizeAbGroup();
    drawn.insert(simulator.validResponse["parameters"]["pyxVersion"].get<std::string>());
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"default", "", "devTest"})) << "a random entry of the list";

  simulator.simulationState = SimulationState::NoInternet;
  // Passes the simulator's answer on to the service, the way the real back end's answer would
  // arrive. Without this link the request would not reach the stored group.
  const engine::Subscription answer = AbTestSimulator::OnEngagementRequestComplete.Subscribe(
      [](const std::string& decisionPoint, const nlohmann::json& response) {
        AbTestService::Instance()->OnEngagementRequestComplete(decisionPoint, response);
      });
  // Stores a group first, so the reset has something to clear. The "unset" fallback in the check
  // below tells a stored empty value from a missing key.
  store.SetString("abtest_group", "parametersGroup");
  EXPECT_TRUE(simulator.RequestEngagement("needPYX", {}));
  EXPECT_EQ(store.GetString("abtest_group", "unset"), "") << "an empty answer is a reset";
}

}  // namespace
}  // namespace game::testing
