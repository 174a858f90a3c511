/*
 * Assembles the services object in two steps: the SDK goes into the runtime's container first,
 * then the components are added to one new object inside the runtime's build call. Options are
 * copied into component fields during that call, before the components wake, so a waking component
 * already sees its settings. The two A/B components read one shared test data object.
 */
#include "game/services/services_object.h"

#include "game/services/ab_test.h"
#include "game/services/ab_test_service.h"
#include "game/services/ab_test_with_parameters.h"
#include "game/services/network_check.h"
#include "game/services/publisher_sdk.h"
#include "game/services/qo_wrapper.h"
#include "game/services/qow_ads_services.h"
#include "game/services/qow_analytics_services.h"
#include "game/services/qow_core_service.h"
#include "game/services/qow_prompt_services.h"

namespace game {

engine::GameObject& BuildServicesObject(engine::Runtime& runtime, ServicesObjectOptions options) {
  // Without an SDK the container is left as it was, so a binding made earlier by the caller stays
  // in force.
  if (options.sdk) runtime.container().BindInstance<PublisherSdk>(options.sdk);
  // With no data given, one default-built set stands in, so neither A/B component is handed a null
  // pointer.
  auto data = options.abTestData ? options.abTestData : std::make_shared<const ABTestData>();
  return runtime.Build([&](engine::Runtime& rt, engine::Transform* parent) -> engine::GameObject& {
    engine::GameObject& object = rt.CreateObject("QoWrapper", parent);
    object.AddComponent<AbTestService>();
    auto& parameters = object.AddComponent<ABTestWithParameters>();
    parameters.testData = data;
    parameters.featuresConfig = options.features;
    object.AddComponent<ABTest>().testData = data;
    object.AddComponent<QoWCoreService>();
    object.AddComponent<QoWAnalyticsServices>().useABTest = options.useABTest;
    object.AddComponent<QoWPrivacyService>();
    object.AddComponent<QoWBannersService>();
    object.AddComponent<QoWInterstitialsService>();
    object.AddComponent<QoWRewardedAdsService>();
    object.AddComponent<QoWRateUsService>();
    object.AddComponent<QoWMoreAppsService>();
    // On this object the network watch survives the scene change with the services that ask it.
    object.AddComponent<NetworkCheck>();
    // Last: when it wakes, every service above is in place for its slots.
    object.AddComponent<QoWrapper>();
    return object;
  });
}

}  // namespace game
