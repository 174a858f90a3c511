// The services object on a headless runtime with the local SDK, a memory-only settings store, a
// scratch data folder and a captured log. Frames are stepped with fixed real-time steps.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/config/features_list_config.h"
#include "game/services/ab_test.h"
#include "game/services/events_controller.h"
#include "game/services/qo_wrapper.h"
#include "game/services/sdk/local_sdk.h"
#include "game/services/sdk/local_sdk_host.h"
#include "game/services/services_object.h"
#include "tests/support/scratch_folder.h"

namespace game::testing {

using ::testing_support::ScratchFolder;

// The lines of a text file.
inline std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ServicesFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  ServicesFixture() {
    engine::Log::SetEcho(false);
    engine::Application::SetDevelopmentBuild(true);
    EventsController::ResetForTests();
    features->featuresList = {{"faster_tools", false}, {"marketing", true}};
    abData->testName = "smile_features";
  }
  ~ServicesFixture() override {
    _readyHandler.Reset();
    runtime.reset();
    engine::Log::RemoveSink(_errorSink);
    EventsController::ResetForTests();
    engine::Log::SetEcho(true);
    engine::Application::SetDevelopmentBuild(_developmentBuild);
    // The SDK and the tests set the device's reachability; the next test starts online.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    std::filesystem::remove_all(dataFolder);
  }

  void Build(const LocalSdkSettings& settings, bool useABTest = true) {
    sdk = std::make_shared<LocalSdk>(settings, dataFolder);
    BuildServicesObject(*runtime, {sdk, features.get(), abData, useABTest});
    _readyHandler = QoWrapper::QoWrapperReady.Subscribe([this] { ++readyRaises; });
  }
  void Build(const char* settingsJson, bool useABTest = true) {
    Build(ReadLocalSdkSettings(nlohmann::json::parse(settingsJson)), useABTest);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime->Step(kFrame);
  }
  // Switches the device's network and lets a frame see it.
  void SetOnline(bool online) {
    engine::Application::SetInternetReachability(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                        : engine::NetworkReachability::NotReachable);
    Step();
  }
  // Steps until the wrapper is ready; returns the seconds it took, or -1 after `limit` seconds.
  float SecondsUntilReady(float limit = 30) {
    for (int frame = 1; frame * kFrame <= limit + 1e-4f; ++frame) {
      Step();
      if (readyRaises > 0) return static_cast<float>(frame) * kFrame;
    }
    return -1;
  }
  // A fresh launch: a new runtime; the settings store and the data folder stay.
  void Relaunch() {
    _readyHandler.Reset();
    runtime.reset();
    sdk.reset();
    readyRaises = 0;
    runtime = std::make_unique<engine::Runtime>();
  }
  std::vector<std::string> AnalyticsLines() const { return FileLines(dataFolder / LocalSdk::kAnalyticsFile); }

  std::filesystem::path dataFolder = ScratchFolder("smile_services");
  engine::SettingsStore store;  // memory only
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  std::shared_ptr<FeaturesListConfig> features = std::make_shared<FeaturesListConfig>();
  std::shared_ptr<ABTestData> abData = std::make_shared<ABTestData>();
  std::shared_ptr<LocalSdk> sdk;
  engine::LogCapture log;
  std::vector<std::string> errors;  // the error lines, in order
  int readyRaises = 0;
  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();

 private:
  bool _developmentBuild = engine::Application::IsDevelopmentBuild();
  int _errorSink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  engine::Subscription _readyHandler;
};

}  // namespace game::testing
