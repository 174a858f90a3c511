// The one entry point that builds the services object of the start-up scene: the SDK is bound for
// the services to find, then the A/B service with its tests, one component per service kind and
// the wrapper, which sets them up and starts the readiness wait. The object survives scene
// changes. A build without some service kind leaves its component out here.
//
//   auto sdk = std::make_shared<LocalSdk>(ReadLocalSdkSettings(json), Application::PersistentDataPath());
//   BuildServicesObject(runtime, {sdk, &features, abData});
#pragma once

#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace game {

class PublisherSdk;
struct ABTestData;
struct FeaturesListConfig;

struct ServicesObjectOptions {
  std::shared_ptr<PublisherSdk> sdk;
  // The feature list the main scene will bind: the A/B parameters change this very instance.
  FeaturesListConfig* features = nullptr;
  // The test's name and groups; none gives an unnamed test with the default groups.
  std::shared_ptr<const ABTestData> abTestData;
  // Whether the start-up waits for the A/B decision.
  bool useABTest = true;
};

// Builds the object named "QoWrapper"; its components wake once it is complete.
engine::GameObject& BuildServicesObject(engine::Runtime& runtime, ServicesObjectOptions options);

}  // namespace game
