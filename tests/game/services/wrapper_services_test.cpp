// The services on the wrapper's object over a recording SDK: the banner, interstitials and their
// delayed callbacks, rewarded videos and their readiness waits, the rating prompt's rules, the
// privacy consent, the promotion, the network watch and the browser links.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/services/network_check.h"
#include "game/services/qow_ads_services.h"
#include "game/services/qow_prompt_services.h"
#include "game/services/rv_utils.h"
#include "game/services/service_links.h"
#include "tests/game/services/fake_sdk.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

// Each test starts with a services object built in SetUp over a FakeSdk, and reaches the services
// through QoWrapper's static accessors. The fake writes each SDK request into calls as a line of
// text, and holds the SDK's answers back as pendingContinue, pendingResult and pendingClose. A
// test therefore decides when an advert or promotion ends by calling one of these, then steps the
// runtime to let delays and waits run.
class WrapperServicesTest : public ServicesFixture {
 protected:
  void SetUp() override {
    // Reachability is static state outside the runtime, and several tests below finish offline, so
    // it is set explicitly before the services are built.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    BuildServicesObject(*runtime, {fake, features.get(), abData, /*useABTest=*/false});
    // By the end of this frame the start-up requests are already in fake->calls, so later tests
    // look at the last call or count one kind instead of comparing the whole list.
    Step();
  }

  std::shared_ptr<FakeSdk> fake = std::make_shared<FakeSdk>();
};

TEST_F(WrapperServicesTest, TheBannerIsRequestedOnceAtStartUp) {
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"SetupCore", "ShowBanner"}));
  // A repeated show is answered with a log line, as is the second of the two hides below.
  QoWrapper::Banners()->ShowBanners();
  EXPECT_NE(log.Text().find("ShowBanners:: Banner already shown"), std::string::npos);
  QoWrapper::Banners()->HideBanners();
  QoWrapper::Banners()->HideBanners();
  EXPECT_NE(log.Text().find("HideBanners:: Banner not show"), std::string::npos);
  EXPECT_EQ(fake->calls.back(), "HideBanner");
}

TEST_F(WrapperServicesTest, InterstitialCallbacksRunOnceInOrderAfterTheRealTimeDelay) {
  EXPECT_STREQ(QoWInterstitialsService::GetInterStringLocation(QoWInterLocations::PostLevel), "Post-Level");
  EXPECT_STREQ(QoWInterstitialsService::GetInterStringLocation(QoWInterLocations::Fail), "Fail");
  // A location without a name of its own gets the fallback text, not an empty or null string.
  EXPECT_STREQ(QoWInterstitialsService::GetInterStringLocation(QoWInterLocations::MidLevel), "NoLocation");

  std::vector<std::string> order;
  const auto main = [&] { order.push_back("main"); };
  const auto post = [&] { order.push_back("post"); };
  // At scale 0 game time stands still, so a delay counted in scaled time would never end and the
  // callbacks below would not arrive.
  engine::Time::SetTimeScale(0);
  QoWrapper::Interstitials()->ShowInterOnLocation(QoWInterLocations::Fail, main, post, 2);
  EXPECT_EQ(fake->calls.back(), "ShowInterstitial Fail");
  // The delay counts from this continue callback. It is still running after 19 steps and over
  // after 21, which for a delay of 2 puts a step at about 0.1.
  fake->pendingContinue();
  Step(19);
  EXPECT_TRUE(order.empty());
  Step(2);
  EXPECT_EQ(order, (std::vector<std::string>{"main", "post"})) << "real time, whatever the time scale";
  // The time scale is static too, so it is put back before anything else runs.
  engine::Time::SetTimeScale(1);

  order.clear();
  SetOnline(false);
  QoWrapper::Interstitials()->ShowInterOnLocation(QoWInterLocations::PostLevel, main, post, 2);
  // No step and no pendingContinue comes between the call and this check: both callbacks ran
  // inside ShowInterOnLocation, and the delay of 2 was skipped.
  EXPECT_EQ(order, (std::vector<std::string>{"main", "post"})) << "offline: at once";
}

TEST_F(WrapperServicesTest, RewardedVideosReportTheirResultAndWaitForReadiness) {
  std::vector<std::string> order;
  QoWrapper::RewardedAds()->ShowRewardedAds([&](bool watched) { order.push_back(watched ? "watched" : "closed"); },
                                            [&] { order.push_back("before"); }, [&] { order.push_back("after"); },
                                            "location");
  EXPECT_EQ(fake->calls.back(), "ShowRewardedVideo location");
  fake->pendingResult(true);
  EXPECT_EQ(order, (std::vector<std::string>{"before", "watched", "after"}));

  fake->rewardedReady = false;
  // This query and the next one both find no video, and each starts a wait that ends by raising
  // RewardedAdsReady.
  EXPECT_FALSE(RVUtils::CanShow());
  EXPECT_FALSE(QoWrapper::RewardedAds()->IsRewardedAdsReady());
  int readies = 0;
  const engine::Subscription counted = QoWrapper::RewardedAds()->RewardedAdsReady.Subscribe([&] { ++readies; });
  Step(3);
  EXPECT_EQ(readies, 0);
  fake->rewardedReady = true;
  Step(3);
  EXPECT_EQ(readies, 2) << "each of the two queries that found none waits on its own";

  // The fake still has a video ready here, so being offline is by itself enough to refuse the
  // show; the result callback is dropped, not called with false.
  SetOnline(false);
  order.clear();
  QoWrapper::RewardedAds()->ShowRewardedAds([&](bool) { order.push_back("result"); }, nullptr, nullptr, "location");
  EXPECT_TRUE(order.empty());
  EXPECT_NE(log.Text().find("QoWrapper:: ShowRewardedAds: Not ready"), std::string::npos);
  EXPECT_FALSE(QoWrapper::RewardedAds()->CheckRVAvailability());
}

TEST_F(WrapperServicesTest, TheRatingPromptFollowsItsKeysAndSwitch) {
  auto* rateUs = static_cast<QoWRateUsService*>(QoWrapper::RateUs());
  int callbacks = 0;
  const auto count = [&] { ++callbacks; };
  // The first call shows the pop-up and stores rateUsShownLevel7. The second finds that key and
  // skips the pop-up, yet still runs its callback, so a caller waiting on it can go on.
  rateUs->Show(7, count);
  rateUs->Show(7, count);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "ShowRatingPopup"), 1);
  EXPECT_EQ(store.GetInt("rateUsShownLevel7"), 1);

  store.SetInt("neverRateUs", 0);  // its presence counts, whatever it holds
  rateUs->Show(count);
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "ShowRatingPopup"), 1);

  // With the key gone, only the switch can explain the silence that follows.
  store.DeleteKey("neverRateUs");
  rateUs->UseRateUs = false;
  rateUs->Show(count);
  EXPECT_EQ(callbacks, 3) << "switched off: no pop-up and no callback";
}

TEST_F(WrapperServicesTest, PrivacyAndPromotionAskTheSdk) {
  IQoWPrivacyService* privacy = QoWrapper::Privacy();
  for (const auto& [consent, shows] : {std::pair{2, true}, std::pair{1, true}, std::pair{0, false}}) {
    fake->consent = consent;
    EXPECT_EQ(privacy->ShouldShowPrivacyPolicyOption(), shows) << consent;
  }
  // Consent 2 gave true in the loop above, so the false below comes from the throwing SDK alone.
  fake->consent = 2;
  fake->consentThrows = true;
  EXPECT_FALSE(privacy->ShouldShowPrivacyPolicyOption());

  int closes = 0, noInternet = 0;
  const engine::Subscription message = NetworkCheck::Instance()->ShowNoInternetMessage.Subscribe([&] { ++noInternet; });
  QoWrapper::MoreAppsService()->Show("Main", [&] { ++closes; });
  EXPECT_EQ(fake->calls.back(), "ShowPromotion Main");
  fake->pendingClose();
  SetOnline(false);
  QoWrapper::MoreAppsService()->Show("Main", [&] { ++closes; });
  EXPECT_EQ(closes, 1) << "offline: onClose never runs";
  EXPECT_EQ(noInternet, 1);
}

TEST_F(WrapperServicesTest, TheNetworkWatchReportsEachChangeOnce) {
  NetworkCheck* network = NetworkCheck::Instance();
  EXPECT_EQ(network->gameObject().Name(), "QoWrapper") << "it lives on the services object";
  std::vector<std::string> changes;
  const engine::Subscription up = network->Connected.Subscribe([&] { changes.push_back("up"); });
  const engine::Subscription down = network->Disconnected.Subscribe([&] { changes.push_back("down"); });
  SetOnline(false);
  Step(2);
  SetOnline(true);
  Step(2);
  // ForceOff counts as a lost connection although the reachability still says online, hence the
  // second "down".
  network->ForceOff = true;
  Step();
  EXPECT_EQ(changes, (std::vector<std::string>{"down", "up", "down"}));
  EXPECT_FALSE(network->HasInternetConnection());
}

TEST_F(WrapperServicesTest, OnlyWebAddressesOpen) {
  std::vector<std::string> opened;
  engine::Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const ServiceLinks links;
  EXPECT_TRUE(OpenBrowser(links.privacyPolicyURL));
  // The refusal happens before the opener is reached: opened holds just the one web address
  // afterwards.
  EXPECT_FALSE(OpenBrowser("file:///etc/passwd"));
  EXPECT_EQ(opened, std::vector<std::string>{links.privacyPolicyURL});
  // The opener is static and its lambda refers to the local vector, so it must be removed before
  // that vector goes out of scope.
  engine::Application::SetUrlOpener(nullptr);
}

}  // namespace
}  // namespace game::testing
