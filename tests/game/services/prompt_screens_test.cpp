// The screens the services bring into the main scene, built as the scene builds them, over a
// recording SDK: the rating request after a claimed studio upgrade, the privacy panel's two modes,
// the more-games button and the no-internet window that follows the connection.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/content/service_screens.h"
#include "game/economy/studio_upgraded_window.h"
#include "game/services/more_apps.h"
#include "game/services/network_check.h"
#include "game/services/privacy_settings_manager.h"
#include "game/ui/no_internet_window.h"
#include "game/ui/window.h"
#include "tests/game/services/fake_sdk.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

// Runs the service components and screens against FakeSdk, whose calls list records what the game
// asked for and whose fields set what it answers. SetUp builds the services first and the screens
// second, then empties the list, so that a test sees its own calls. Control starts at a click, a
// raised event or a network change, often passes through a service in a static QoWrapper slot, and
// ends in a recorded call or a window's state. Tests that empty a slot put the service back. The
// fixture's Build is not used, so sdk stays null and the ready counter stays 0.
class PromptScreensTest : public ServicesFixture {
 protected:
  // The feature list is bound before anything is built, and a frame is stepped after each stage so
  // that the services have run before the screens are made. Calls recorded during this set-up are
  // dropped at the end.
  void SetUp() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    runtime->container().BindInstance(features);
    // With A/B testing off, start-up waits for no decision.
    BuildServicesObject(*runtime, {fake, features.get(), abData, /*useABTest=*/false});
    Step();
    canvas = &content::BuildServiceScreens(*runtime);
    content::BuildMoreAppsButton(*runtime, *canvas);  // the main menu places it in the game
    Step();
    fake->calls.clear();
  }
  // A missing name is reported before the pointer is dereferenced, so ask only for objects that
  // SetUp or the test has built.
  engine::GameObject& Object(const char* name) const {
    engine::GameObject* found = runtime->Find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  engine::ui::Button& ButtonOf(const char* name) const { return *Object(name).GetComponent<engine::ui::Button>(); }
  Window& WindowOf(const char* name) const { return *Object(name).GetComponent<Window>(); }
  // Matches the whole string: a call recorded with its argument, such as "ShowPromotion Main", is
  // not counted under the bare name.
  int CallsOf(const std::string& call) const {
    return static_cast<int>(std::count(fake->calls.begin(), fake->calls.end(), call));
  }
  bool HasError(const std::string& line) const { return std::find(errors.begin(), errors.end(), line) != errors.end(); }

  std::shared_ptr<FakeSdk> fake = std::make_shared<FakeSdk>();
  engine::GameObject* canvas = nullptr;
};

// ---------------------------------------------------------------------------------- rating

TEST_F(PromptScreensTest, EveryClaimedUpgradeAsksForTheRatingPopUpWhileMarketingIsOn) {
  struct Case {
    const char* name;
    bool marketing;
    bool neverRateUsKey;
    bool serviceMissing;
    int popUps;
  };
  // Each row claims three upgrades, so 3 means one request per claim with no limit at this level;
  // the once-a-session rule is the SDK's. The third row stores 0, which shows that the key's
  // presence, not its value, stops the request.
  const Case cases[] = {
      {"marketing on", true, false, false, 3},
      {"marketing off", false, false, false, 0},
      {"a stored neverRateUs of 0", true, true, false, 0},
      {"no rating service", true, false, true, 0},
  };
  // The slot is static and the rows overwrite it, so the pointer is kept to refill it for the next
  // row and after the table.
  IQoWRateUsService* service = QoWrapper::RateUs();
  for (const Case& c : cases) {
    fake->calls.clear();
    errors.clear();
    features->SetFeature("marketing", c.marketing);
    if (c.neverRateUsKey) store.SetInt("neverRateUs", 0);
    QoWrapper::RateUs(c.serviceMissing ? nullptr : service);
    for (int claim = 0; claim < 3; ++claim) StudioUpgradedWindow::UpgradeClaimed.Raise();
    EXPECT_EQ(CallsOf("ShowRatingPopup"), c.popUps) << c.name;
    // Checked both ways: the error must appear in the row without a service and be absent from the
    // others, which relies on errors being cleared for each row.
    EXPECT_EQ(HasError("QoWrapper::SetupServices:: Rate us Serviceis not active"), c.serviceMissing) << c.name;
    // Without this the next row would have two reasons for staying silent, the key and the missing
    // service.
    store.DeleteKey("neverRateUs");
  }
  QoWrapper::RateUs(service);
  EXPECT_FALSE(store.HasKey("neverRateUs")) << "the game never writes the key";
}

// ---------------------------------------------------------------------------------- privacy

class PrivacyPanelTest : public PromptScreensTest {
 protected:
  // Which of the panel's buttons show when it opens.
  std::string OpenAndRead() {
    // Closing first makes the next line a real opening even if an earlier call left the panel
    // open. The buttons are chosen on opening, and they are read here without a frame in between.
    panel().Close();
    panel().Open();
    const PrivacySettingsManager& manager = *Object("PrivacyPanel").GetComponent<PrivacySettingsManager>();
    const bool settings = manager.btnPrivacySettings->gameObject().ActiveSelf();
    const bool policy = manager.btnPrivacyPolicy->gameObject().ActiveSelf();
    const bool terms = manager.btnTermsOfUse->gameObject().ActiveSelf();
    if (settings && !policy && !terms) return "settings";
    if (!settings && policy && terms) return "links";
    // Any other combination, such as the settings button beside one link, gets its own name so
    // that it cannot pass for either proper state.
    return "mixed";
  }
  Window& panel() const { return WindowOf("PrivacyPanel"); }
};

// Consent 1 and 2 show the settings button, 0 and 3 the links. The last row of the table uses 2
// again but makes the question throw, so the links there come from the failure alone.
TEST_F(PrivacyPanelTest, ShowsTheSettingsButtonOnlyForAnAdConsentAndTheLinksOtherwise) {
  const struct {
    int consent;
    bool throws;
    const char* shown;
  } cases[] = {
      {0, false, "links"}, {1, false, "settings"}, {2, false, "settings"}, {3, false, "links"}, {2, true, "links"}};
  for (const auto& c : cases) {
    fake->consent = c.consent;
    fake->consentThrows = c.throws;
    EXPECT_EQ(OpenAndRead(), c.shown) << "consent " << c.consent << (c.throws ? " (asking fails)" : "");
  }
  IQoWPrivacyService* service = QoWrapper::Privacy();
  QoWrapper::Privacy(nullptr);
  EXPECT_EQ(OpenAndRead(), "links") << "without the privacy service";
  EXPECT_TRUE(HasError("QoWrapper::SetupServices:: Privacy Serviceis not active"));
  QoWrapper::Privacy(service);
}

TEST_F(PrivacyPanelTest, ItsButtonsOpenTheLinksOncePerClickAndTheSdkSettings) {
  std::vector<std::string> opened;
  // The opener is static and holds a reference to the local vector, so it must be removed before
  // this test returns.
  engine::Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  fake->consent = 0;
  // Five openings come before one click on each link. If every opening added another handler, a
  // click would open its link five times and the list would not hold exactly two entries.
  for (int opening = 0; opening < 5; ++opening) OpenAndRead();
  EXPECT_TRUE(ButtonOf("PrivacyPolicyButton").Click());
  EXPECT_TRUE(ButtonOf("TermsOfUseButton").Click());
  const PrivacySettingsManager& manager = *Object("PrivacyPanel").GetComponent<PrivacySettingsManager>();
  EXPECT_EQ(opened, (std::vector<std::string>{manager.privacyPolicyURL, manager.termsOfUseURL}));
  engine::Application::SetUrlOpener(nullptr);

  fake->consent = 2;
  // The panel must be opened again, because a new consent value changes the buttons only on
  // opening.
  OpenAndRead();
  EXPECT_TRUE(ButtonOf("PrivacySettingsButton").Click());
  EXPECT_EQ(CallsOf("ShowPrivacySettings"), 1);
}

TEST_F(PrivacyPanelTest, ItsCrossClosesThePanel) {
  EXPECT_FALSE(ButtonOf("PrivacyCloseButton").Click()) << "a closed panel takes no touches";
  panel().Open();  // the options screen's button opens it in the game
  EXPECT_TRUE(panel().IsOpened());
  EXPECT_TRUE(ButtonOf("PrivacyCloseButton").Click());
  EXPECT_FALSE(panel().IsOpened());
}

// ---------------------------------------------------------------------------------- more apps

TEST_F(PromptScreensTest, MoreGamesOpensThePromotionAtItsLocationAndReportsItsClose) {
  int closes = 0;
  Object("MoreAppsButton").GetComponent<UI_MoreAppsButton>()->onClose = [&] { ++closes; };
  EXPECT_TRUE(ButtonOf("MoreAppsButton").Click());
  EXPECT_EQ(fake->calls, std::vector<std::string>{"ShowPromotion Main"});
  // The fake holds the close callback until it is called here, so the test decides when the
  // promotion ends. The call must reach the button's onClose.
  fake->pendingClose();
  EXPECT_EQ(closes, 1);

  // The same SDK call is reached through another component, which passes its own location instead
  // of Main.
  runtime->CreateObject("MoreApps").AddComponent<MoreApps>().ShowMoreApps([] {});
  EXPECT_EQ(fake->calls.back(), "ShowPromotion moreApps");

  fake->calls.clear();
  IQoWMoreAppsService* service = QoWrapper::MoreAppsService();
  QoWrapper::MoreAppsService(nullptr);
  // Click tells that the button took the click, not that anything followed from it, so it is true
  // here as well.
  EXPECT_TRUE(ButtonOf("MoreAppsButton").Click());
  EXPECT_TRUE(fake->calls.empty()) << "without the service the button does nothing";
  EXPECT_TRUE(HasError("QoWrapper::SetupServices:: Promotion Servicesis not active"));
  EXPECT_TRUE(HasError("If this service should be active please setup QoWrapper correctly"));
  QoWrapper::MoreAppsService(service);
}

TEST_F(PromptScreensTest, MoreGamesTappedOfflineOpensTheNoInternetWindowAndItsCrossClosesIt) {
  Window& window = WindowOf("NoInternetWindow");
  // The device itself stays reachable; an unready promotion is enough to open the window in place
  // of a ShowPromotion call.
  fake->promotionReady = false;
  EXPECT_TRUE(ButtonOf("MoreAppsButton").Click());
  EXPECT_TRUE(window.IsOpened()) << "promotion not ready";
  EXPECT_TRUE(fake->calls.empty());
  EXPECT_TRUE(ButtonOf("NoInternetCloseButton").Click());
  EXPECT_FALSE(window.IsOpened());
}

// ---------------------------------------------------------------------------------- no internet

TEST_F(PromptScreensTest, TheNoInternetWindowFollowsTheConnection) {
  engine::GameObject& root = Object("NoInternetWindow");
  Window& window = *root.GetComponent<Window>();
  int closes = 0;
  const engine::Subscription closed = window.Closed.Subscribe([&] { ++closes; });
  EXPECT_FALSE(engine::ui::CanvasGroup::EffectiveBlocksRaycasts(root)) << "closed: touches pass through";

  // SetOnline steps one frame itself, so the window must open within that frame.
  SetOnline(false);
  EXPECT_TRUE(window.IsOpened());
  EXPECT_TRUE(engine::ui::CanvasGroup::EffectiveBlocksRaycasts(root)) << "open: it takes the touches on it";
  // With the frame inside SetOnline this makes five, or 0.5 seconds, by which time the fade must
  // be over.
  Step(4);
  EXPECT_FLOAT_EQ(root.GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1) << "faded in";

  SetOnline(true);
  EXPECT_FALSE(window.IsOpened()) << "back online";
  Step(4);
  EXPECT_FLOAT_EQ(root.GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0) << "faded out";
  SetOnline(true);
  // A repeated online state must not raise Closed again. The count is taken before the forced part
  // below, which closes the window a second time.
  EXPECT_EQ(closes, 1) << "nothing more while online";

  // ForceOff wins over the reachability, which is still online at this point.
  NetworkCheck::Instance()->ForceOff = true;
  Step();
  EXPECT_TRUE(window.IsOpened()) << "forced offline";
  NetworkCheck::Instance()->ForceOff = false;
  Step();
  EXPECT_FALSE(window.IsOpened());
}

TEST_F(PromptScreensTest, RetryClosesTheWindowOnlyOnceTheDeviceIsOnline) {
  Window& window = WindowOf("NoInternetWindow");
  // This refers to the live text component, so each later read gives the text shown at that
  // moment.
  const engine::ui::Text& message = *Object("NoInternetWindow").GetComponent<NoInternetWindow>()->message;
  SetOnline(false);
  EXPECT_TRUE(ButtonOf("NoInternetRetryButton").Click());
  EXPECT_TRUE(window.IsOpened());
  EXPECT_EQ(message.GetText(), NoInternetWindow::kStillOfflineText);

  // Online, yet a feature could not be served: the window stays until the player answers.
  SetOnline(true);
  // The line above has already closed the window that the lost connection opened, so this is a
  // second opening, and it must replace the still-offline text left by the failed retry.
  NetworkCheck::Instance()->ShowNoInternetConnectionMessage();
  EXPECT_EQ(message.GetText(), NoInternetWindow::kOfflineText) << "each opening starts with the plain message";
  Step(3);
  EXPECT_TRUE(window.IsOpened());
  // The same button that only changed the text while offline now closes the window, because the
  // device is reachable.
  EXPECT_TRUE(ButtonOf("NoInternetRetryButton").Click());
  EXPECT_FALSE(window.IsOpened());
}

}  // namespace
}  // namespace game::testing
