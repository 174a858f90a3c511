// The start-up path through the services object: the SDK core, the analytics-ready event, the one
// decision request, the parameters applied to the feature list, and the wrapper's ready signal;
// with slow, absent and unreachable back ends the start-up still ends, with the default flags.
#include <gtest/gtest.h>

#include "game/config/feature_flags.h"
#include "game/services/ab_test_service.h"
#include "game/services/ab_test_with_parameters.h"
#include "game/services/loader.h"
#include "game/services/qow_analytics_services.h"
#include "game/services/qow_core_service.h"
#include "tests/game/services/services_fixture.h"
#include "tests/support/expect_in_order.h"

namespace game::testing {
namespace {

using StartupTest = ServicesFixture;

using testing_support::ExpectInOrder;

// Runs the start-up against LocalSdk with different delays and failures and measures when
// QoWrapperReady is raised. Build creates the SDK and the services object, and SecondsUntilReady
// steps frames until the ready counter moves. On the full path the core comes up, analytics
// reports ready, one request is sent, its answer changes the feature list and the stored group,
// and ready follows. Where a stage stalls or fails, the tests check the time taken, the error
// lines and the flag left at its default. Two tests assemble the object by hand to leave services
// out.
TEST_F(StartupTest, DecisionParametersSwitchTheFlagsBeforeTheWrapperIsReady) {
  Build(R"({"decision": {"faster_tools": true, "speedMultiplier": "0.8"}})");
  bool flagAtReady = false;
  // The flag is sampled inside the handler, because a look after the wait would also accept an
  // answer applied later in the same frame.
  const engine::Subscription atReady =
      QoWrapper::QoWrapperReady.Subscribe([&] { flagAtReady = IsFeatureEnabled(*features, "faster_tools"); });

  ASSERT_GT(SecondsUntilReady(), 0);
  // Three more frames give a wrong second ready signal time to show up in the counter.
  Step(3);

  ExpectInOrder(log.Text(),
                {
                    "QO_DEBUG:: ABTEST:: Awake",
                    "LocalSdk:: core is up",
                    "QO_DEBUG:: ABTEST:: QO_DEBUG:: OnDeltaDnaReadyEvent -> isDeltaDnaReady = True, "
                    "IsAbTestGroupObtained = False, hasRequestedAbTestGroup = False",
                    "----------------------- smile_features",
                    "QO_DEBUG:: ABTEST:: RequestAbTestGroup -> DECISION_POINT = needPYX, TEST_NAME = "
                    "smile_features",
                    "QO_DEBUG:: ABTEST:: OnEngagementRequestComplete -> decisionPoint = needPYX, response = "
                    "{\"parameters\":{\"faster_tools\":true,\"speedMultiplier\":\"0.8\"}",
                });
  EXPECT_TRUE(flagAtReady) << "the flag is in place when the main scene would load";
  EXPECT_EQ(readyRaises, 1);
  // An answer with parameters is stored under this group name while the active group stays
  // Control: the flags change through the parameters, not through the group.
  EXPECT_EQ(store.GetString("abtest_group"), "parametersGroup");
  EXPECT_EQ(store.GetInt("abtest_version", 0), 1);
  EXPECT_EQ(QoWrapper::Analytics()->GetActiveGroup(), ABTestGroup::Control);
  // errors.front() is evaluated only when the check fails, and then the list has an entry to
  // print.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StartupTest, ReadinessWaitsForTheBackEndWithinTheTimeOut) {
  struct Case {
    const char* settings;
    float readyAfter;  // seconds of real time
    bool flagOn;
    const char* storedGroup;
  };
  // The times follow from the settings: 0.5 + 2 = 2.5 seconds in the first row, and in the second
  // a 5-second time-out that ends before the 7-second answer. One frame, 0.1 seconds, is the
  // shortest time the helper can return.
  const Case cases[] = {
      // A slow answer: ready only once it came.
      {R"({"core_delay_s": 0.5, "decision_delay_s": 2, "decision": {"faster_tools": true}})", 2.5f, true,
       "parametersGroup"},
      // Slower than the request's time-out: the empty answer comes at 5 seconds.
      {R"({"decision_delay_s": 7, "decision": {"faster_tools": true}})", 5, false, ""},
      // The back end cannot be reached: default flags at once.
      {R"({"analytics_ready": false, "decision": {"faster_tools": true}})", 0.1f, false, ""},
      {R"({"online": false, "decision": {"faster_tools": true}})", 0.1f, false, ""},
      // An answer without parameters is a reset.
      {R"({"decision": null})", 0.1f, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // Relaunch clears the ready count but keeps the feature list and the store. The two lines
    // after it reset those, or the flag and group set by the first row would still be there in the
    // next.
    Relaunch();
    features->SetFeature("faster_tools", false);
    store.DeleteAll();
    Build(c.settings);
    const float seconds = SecondsUntilReady();
    // Each hand-over between the SDK and the services may take a frame.
    EXPECT_GE(seconds, c.readyAfter - 1e-3f);
    // The first row, for example, accepts 2.5 to 2.9 seconds; the extra 0.001 absorbs float
    // rounding in the frame count times 0.1.
    EXPECT_LE(seconds, c.readyAfter + 4 * kFrame + 1e-3f);
    EXPECT_EQ(IsFeatureEnabled(*features, "faster_tools"), c.flagOn);
    // The fallback differs from the expected value in every row, so a key that was not written at
    // all fails the check.
    EXPECT_EQ(store.GetString("abtest_group", "unset"), c.storedGroup);
    EXPECT_TRUE(errors.empty());
  }
}

// The core comes up but the analytics event is missing, so the error speaks of the decision. The
// watchdog must fire before the helper's own limit of 30 seconds, which would return -1.
TEST_F(StartupTest, AReadyEventThatNeverComesEndsAtTheWatchdogWithDefaultFlags) {
  Build(R"({"analytics_ready": "never", "decision": {"faster_tools": true}})");
  const float seconds = SecondsUntilReady();
  EXPECT_GE(seconds, QoWrapper::kStartupWatchdogSeconds);
  EXPECT_LE(seconds, QoWrapper::kStartupWatchdogSeconds + 2 * kFrame + 1e-3f);
  EXPECT_FALSE(IsFeatureEnabled(*features, "faster_tools"));
  EXPECT_EQ(store.GetString("abtest_group", "unset"), "");
  EXPECT_EQ(QoWrapper::Analytics()->GetActiveGroup(), ABTestGroup::Control);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no A/B decision in 10 seconds"), std::string::npos) << errors[0];

  // A ready event after the game started changes no flag: the decision is closed.
  sdk->AnalyticsReady.Raise(true);
  // The SDK still holds an answer that would switch the flag on, and five frames give it time to
  // arrive, so a flag that stays off shows that the late event was ignored.
  Step(5);
  EXPECT_FALSE(IsFeatureEnabled(*features, "faster_tools"));
  EXPECT_EQ(readyRaises, 1);
}

TEST_F(StartupTest, ACoreThatNeverComesUpEndsAtTheWatchdogWithOneError) {
  // The core's 30 seconds outlast the watchdog, so start-up stalls one stage earlier than in the
  // test above, and the single error must name the core instead of the decision.
  Build(R"({"core_delay_s": 30, "decision": {"faster_tools": true}})");
  const float seconds = SecondsUntilReady();
  EXPECT_GE(seconds, QoWrapper::kStartupWatchdogSeconds);
  EXPECT_LE(seconds, QoWrapper::kStartupWatchdogSeconds + 2 * kFrame + 1e-3f);
  EXPECT_FALSE(IsFeatureEnabled(*features, "faster_tools"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("the SDK core did not come up"), std::string::npos) << errors[0];
}

TEST_F(StartupTest, ASecondReadyEventSendsNoSecondRequest) {
  Build(R"({"decision": {"faster_tools": true}})");
  ASSERT_GT(SecondsUntilReady(), 0);
  // The first answer switched the flag on. Turning it off by hand makes a second answer visible,
  // since it would switch it on again.
  features->SetFeature("faster_tools", false);
  sdk->AnalyticsReady.Raise(true);
  Step(3);
  EXPECT_FALSE(IsFeatureEnabled(*features, "faster_tools")) << "no second answer was applied";
  std::size_t requests = 0;
  for (std::size_t at = 0; (at = log.Text().find("RequestAbTestGroup ->", at)) != std::string::npos; ++at) ++requests;
  // The loop moves one character past each match before searching again, so every logged request
  // is counted once.
  EXPECT_EQ(requests, 1u);
}

TEST_F(StartupTest, WithoutABTestingTheWrapperIsReadyAsSoonAsTheCoreIsUp) {
  // Analytics set to "never" would hold a waiting wrapper until the watchdog, so a ready signal
  // close to 1 second shows that only the core was awaited.
  Build(R"({"core_delay_s": 1, "analytics_ready": "never"})", /*useABTest=*/false);
  const float seconds = SecondsUntilReady();
  EXPECT_GE(seconds, 1.0f);
  EXPECT_LE(seconds, 1.0f + 4 * kFrame + 1e-3f);
  EXPECT_TRUE(errors.empty());
}

// A services object put together by hand, leaving some kinds out.
template <typename... Services>
void BuildPartialObject(engine::Runtime& runtime, std::shared_ptr<PublisherSdk> sdk) {
  // The SDK goes into the container before the services are built, so that it is there for them to
  // use.
  runtime.container().BindInstance<PublisherSdk>(std::move(sdk));
  runtime.Build([](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
    engine::GameObject& object = rt.CreateObject("QoWrapper");
    (object.AddComponent<Services>(), ...);
    // The wrapper comes last, when the chosen services are already on the same object for it to
    // find.
    object.AddComponent<QoWrapper>();
    return object;
  });
}

TEST_F(StartupTest, AMissingCoreServiceLogsOnceAndTheGameStillStarts) {
  sdk = std::make_shared<LocalSdk>(LocalSdkSettings{}, dataFolder);
  // The fixture's Build is not called here, so nothing else feeds the ready counter. Subscribing
  // before the object is built keeps an early signal from being missed.
  const engine::Subscription counted = QoWrapper::QoWrapperReady.Subscribe([this] { ++readyRaises; });
  BuildPartialObject<QoWAnalyticsServices>(*runtime, sdk);
  // Five frames are half a second, far short of the watchdog, so ready must come from noticing the
  // missing service and not from a time-out.
  Step(5);
  EXPECT_EQ(readyRaises, 1);
  // The first two lines come from reading the empty core slot, the third from the wrapper as it
  // goes on without a core.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "QoWrapper::SetupServices:: Core Serviceis not active");
  EXPECT_EQ(errors[1], "If this service should be active please setup QoWrapper correctly");
  EXPECT_NE(errors[2].find("no core service"), std::string::npos);
}

TEST_F(StartupTest, AMissingAnalyticsServiceMeansNoABTestToWaitFor) {
  sdk = std::make_shared<LocalSdk>(LocalSdkSettings{}, dataFolder);
  const engine::Subscription counted = QoWrapper::QoWrapperReady.Subscribe([this] { ++readyRaises; });
  BuildPartialObject<QoWCoreService>(*runtime, sdk);
  Step(5);
  EXPECT_EQ(readyRaises, 1);
  EXPECT_TRUE(errors.empty());
  // Reading the missing service logs both errors on every read.
  EXPECT_EQ(QoWrapper::RateUs(), nullptr);
  EXPECT_EQ(QoWrapper::RateUs(), nullptr);
  // Two reads at two lines each make 4, start-up itself having logged none.
  EXPECT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "QoWrapper::SetupServices:: Rate us Serviceis not active");
}

TEST_F(StartupTest, DestroyingTheServicesObjectClearsEveryStaticSlot) {
  Build(LocalSdkSettings{});
  ASSERT_GT(SecondsUntilReady(), 0);
  ASSERT_NE(QoWrapper::Existing(), nullptr);
  ASSERT_NE(AbTestService::Instance(), nullptr);
  ASSERT_NE(ABTestWithParameters::Existing(), nullptr);
  runtime->Destroy(*runtime->Find("QoWrapper"));
  // The slots are checked after a frame, when the destruction has been carried out. A slot still
  // filled would hand out a pointer to a destroyed component.
  Step();
  EXPECT_EQ(QoWrapper::Existing(), nullptr);
  EXPECT_EQ(AbTestService::Instance(), nullptr);
  EXPECT_EQ(ABTestWithParameters::Existing(), nullptr);
  // Existing() looks without creating. ABTest::Instance() makes a new object when there is none,
  // as the next test shows, so it could not prove the slot empty.
  EXPECT_EQ(ABTest::Existing(), nullptr);
  EXPECT_EQ(QoWrapper::Analytics(), nullptr);
  // The count spans the registered channels, so a service that stayed subscribed after its
  // destruction would raise it above 1.
  EXPECT_EQ(engine::ChannelRegistry::TotalHandlers(), 1u) << "only this fixture's ready counter is left";
}

TEST_F(StartupTest, ASecondWrapperIsDestroyedAndAMissingSingletonIsCreatedByName) {
  Build(LocalSdkSettings{});
  Step();
  QoWrapper* first = QoWrapper::Existing();
  engine::GameObject& second = runtime->CreateObject("SecondWrapper");
  second.AddComponent<QoWrapper>();
  // The duplicate goes together with the object that carries it, and the slot keeps pointing at
  // the first wrapper.
  Step();
  EXPECT_EQ(QoWrapper::Existing(), first);
  EXPECT_EQ(runtime->Find("SecondWrapper"), nullptr);
  EXPECT_NE(log.Text().find("More than 1 singleton exists: game::QoWrapper"), std::string::npos);

  // Removing the services object empties the ABTest slot too, so Instance() below has to create a
  // new object, which it names after the class.
  runtime->Destroy(*runtime->Find("QoWrapper"));
  Step();
  ABTest* created = ABTest::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->gameObject().Name(), "ABTest");
  EXPECT_NE(log.Text().find("SingletonCreate: Create ABTest"), std::string::npos);
}

TEST_F(StartupTest, TheLoaderLoadsTheMainSceneOnceTheWrapperIsReadyAndTheServicesStay) {
  bool mainBuilt = false;
  runtime->RegisterScene("Main", {{}, [&](engine::Runtime&) { mainBuilt = true; }});
  // The Loader is added before the services are built, so it is set up before the core can come
  // up. Building the services inside the scene makes their survival of the scene change a real
  // check.
  runtime->RegisterScene("Startup", {{}, [&](engine::Runtime& rt) {
                                       rt.CreateObject("Loader").AddComponent<Loader>().MainSceneName = "Main";
                                       Build(R"({"core_delay_s": 0.5})");
                                     }});
  runtime->LoadScene("Startup");
  ASSERT_GT(SecondsUntilReady(), 0.5f);
  // This frame carries out the scene change that the Loader asked for on the ready signal.
  Step();
  EXPECT_TRUE(mainBuilt);
  EXPECT_EQ(runtime->ActiveScene(), "Main");
  EXPECT_EQ(runtime->Find("Loader"), nullptr);
  EXPECT_NE(runtime->Find("QoWrapper"), nullptr) << "the services survive the scene change";
  EXPECT_NE(QoWrapper::Analytics(), nullptr);
  ExpectInOrder(log.Text(), {"Loader Awake Setup finished", "LocalSdk:: core is up",
                             "OnQoCoreInitialized: QoPCore Entering", "OnQoCoreInitialized: QoPCore Exiting"});
  EXPECT_TRUE(errors.empty());
}

// A missing name stops the scene change but not the ready signal. That the Loader object is still
// there shows that no scene was loaded, since a change removes it, as in the test above.
TEST_F(StartupTest, ALoaderWithoutASceneNameStaysInTheStartUpScene) {
  runtime->CreateObject("Loader").AddComponent<Loader>();
  Build(LocalSdkSettings{});
  ASSERT_GT(SecondsUntilReady(), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Loader::OnQoPCoreInitialize:: Missing Main Scene Name in Loader");
  EXPECT_NE(runtime->Find("Loader"), nullptr);
}

}  // namespace
}  // namespace game::testing
