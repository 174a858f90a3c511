// Mission events from the stage flow to analytics.jsonl: their parameters in order, the retry
// bookkeeping, the suppression of a repeated kind, the development echo, and a data folder that
// cannot be written.
#include <gtest/gtest.h>

#include "game/config/stage_config.h"
#include "game/economy/double_gold_button.h"
#include "game/services/analytics_controller.h"
#include "game/services/qow_analytics_services.h"
#include "game/stages/stages_controller.h"
#include "game/ui/skip_level_button.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

class AnalyticsTest : public ServicesFixture {
 protected:
  // The controller joins after start-up has finished, so the tests follow its events from the
  // first stage they raise.
  void SetUp() override {
    Build(LocalSdkSettings{});
    ASSERT_GT(SecondsUntilReady(), 0);
    runtime->CreateObject("Analytics").AddComponent<AnalyticsController>();
  }
  // Stage ids count from zero while the written missionID counts from one, so Start(2) appears as
  // mission "3".
  void Start(int stageId) { StagesController::StageStarted.Raise(stageId, config); }
  void Finish(int stageId, bool success) { StagesController::StageFinished.Raise(stageId, success, false); }
  // "event startedType" for each line written, e.g. "missionStarted retry".
  std::vector<std::string> Summary() const {
    // Reads the written file back instead of watching calls, so it covers the whole path to disk.
    // The started type is looked up only if present: it is absent from some events, and reading a
    // missing key of a const json object is undefined.
    std::vector<std::string> summary;
    for (const std::string& line : AnalyticsLines()) {
      const auto event = nlohmann::json::parse(line);
      const auto& parameters = event["parameters"];
      summary.push_back(event["event"].get<std::string>() + " " + parameters["missionID"].get<std::string>() +
                        (parameters.contains("missionStartedType")
                             ? " " + parameters["missionStartedType"].get<std::string>()
                             : std::string()));
    }
    return summary;
  }

  StageConfig config;
};

TEST_F(AnalyticsTest, AWonStageWritesBothEventsWithTheirParametersInOrder) {
  Start(0);
  Finish(0, true);
  // Compared as raw text, so the order of the keys matters as much as their values. Only the
  // completion carries rvAvailable.
  const std::vector<std::string> expected = {
      R"({"event":"missionStarted","parameters":{"isTutorial":false,"missionType":"levels","missionID":"1",)"
      R"("missionName":"1","missionStartedType":"new"}})",
      R"({"event":"missionCompleted","parameters":{"isTutorial":false,"missionType":"levels","missionID":"1",)"
      R"("missionName":"1","missionStartedType":"new","rvAvailable":true}})",
  };
  EXPECT_EQ(AnalyticsLines(), expected);
  // The log echo has its own format: one parameter per line and booleans as "False", unlike the
  // json line checked after it.
  EXPECT_NE(log.Text().find("DDNA Event: missionStarted params:\n isTutorial: False\nmissionType: levels\nmissionID: "
                            "1\nmissionName: 1\nmissionStartedType: new\n"),
            std::string::npos)
      << log.Text();
  EXPECT_NE(log.Text().find("LocalSdk:: analytics " + expected[0]), std::string::npos);
}

TEST_F(AnalyticsTest, AFailureMarksTheStageForRetryUntilALaterStageIsWon) {
  Start(2);
  Finish(2, false);
  // The first failure is still written as "new", the type its attempt began with. From this start
  // on the stage reads "retry", and so does the win that ends it. The next stage is "new" again.
  Start(2);
  Finish(2, false);
  Start(2);
  Finish(2, true);
  Start(3);
  Finish(3, true);
  Start(4);
  const std::vector<std::string> expected = {
      "missionStarted 3 new",  "missionFailed 3 new",    "missionStarted 3 retry",
      "missionFailed 3 retry", "missionStarted 3 retry", "missionCompleted 3 retry",
      "missionStarted 4 new",  "missionCompleted 4 new", "missionStarted 5 new",
  };
  EXPECT_EQ(Summary(), expected);
}

TEST_F(AnalyticsTest, ARepeatedKindIsSuppressedAndTheTwoVideoEventsShareOne) {
  Start(0);
  // Writes nothing, since the last event was already a start.
  Start(0);  // a second start without an end
  DoubleGoldButton::MultiplyGoldRequested.Raise();
  SkipLevelButton::SkipLevelRequested.Raise();  // the same kind as "doubleCoins"
  Finish(0, true);
  // Now it is written: the completion in between was of another kind, so this no longer repeats
  // the last one.
  SkipLevelButton::SkipLevelRequested.Raise();
  const std::vector<std::string> expected = {"missionStarted 1 new", "doubleCoins 1", "missionCompleted 1 new",
                                             "skipLevel 1"};
  EXPECT_EQ(Summary(), expected);
}

TEST_F(AnalyticsTest, TheDebugGroupOverridesTheActiveGroupModuloSix) {
  IQoWAnalyticsServices* analytics = QoWrapper::Analytics();
  struct Case {
    int debugGroup;
    ABTestGroup expected;
  };
  // -1 means no override and leaves Control. 8 wraps to 8 - 6 = 2, which is GroupB, and 5 is
  // GroupAll, the last of the six.
  const Case cases[] = {{-1, ABTestGroup::Control}, {8, ABTestGroup::GroupB}, {5, ABTestGroup::GroupAll}};
  for (const Case& c : cases) {
    store.SetInt("Debug_AbGroup", c.debugGroup);
    EXPECT_EQ(analytics->GetActiveGroup(), c.expected) << c.debugGroup;
  }
  store.DeleteKey("Debug_AbGroup");
  int toggles = 0;
  const engine::Subscription counted = analytics->OnABDebugToggle.Subscribe([&] { ++toggles; });
  // Five switches from Control (0) reach GroupAll (5). The sixth wraps back to 0, and each of the
  // six raises the toggle once.
  for (int i = 0; i < 5; ++i) analytics->DebugSwitchGroup();
  EXPECT_EQ(analytics->GetActiveGroup(), ABTestGroup::GroupAll);
  analytics->DebugSwitchGroup();
  EXPECT_EQ(analytics->GetActiveGroup(), ABTestGroup::Control) << "wraps from GroupAll";
  EXPECT_EQ(toggles, 6);
}

TEST_F(AnalyticsTest, AnUnwritableDataFolderIsReportedOnceAndTheGameGoesOn) {
  // The folder does not exist under the data folder, so appending fails. This is a separate SDK
  // object, and the one behind the services keeps its working file.
  LocalSdk unwritable(LocalSdkSettings{}, dataFolder / "missing" / "folder");
  errors.clear();
  unwritable.LogEvent("missionStarted", {{"missionID", std::string("1")}});
  unwritable.LogEvent("missionFailed", {{"missionID", std::string("1")}});
  // Two events failed but one error is expected. The check is fatal because the next line reads
  // the first entry.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot append"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
