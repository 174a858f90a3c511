/*
 * Checks how the plaque tuning is chosen, loaded and validated. The installer binds one of two
 * DecayConfig objects according to a feature flag, the asset loader fills both from the shipped
 * asset, and bad JSON must raise a ConfigError naming the file and the exact field.
 */
#include "game/config/decay_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/di/container.h"
#include "engine/store/settings_store.h"
#include "game/base/config_reader.h"
#include "game/config/features_list_config.h"

namespace game {
namespace {

TEST(DecayConfig, PlaqueHealthPicksTheHealthTuning) {
  engine::SettingsStore store;
  auto binding = engine::SettingsStore::Bind(store);
  DecayInstaller installer;
  installer.featuresConfig = std::make_shared<FeaturesListConfig>();
  installer.configControl = std::make_shared<DecayConfig>();
  installer.configHealth = std::make_shared<DecayConfig>();
  // The same installer serves both rounds with only the flag changed, so the choice has to be made
  // in each InstallBindings call. The container is new each time and holds just that round's
  // binding.
  for (bool plaqueHealth : {false, true}) {
    installer.featuresConfig->featuresList = {{"plaque_health", plaqueHealth}};
    engine::Container container;
    installer.InstallBindings(container);
    // Compares addresses, because the two default-built configs hold equal values and could not be
    // told apart by content.
    EXPECT_EQ(&container.Resolve<DecayConfig>(),
              plaqueHealth ? installer.configHealth.get() : installer.configControl.get())
        << "plaque_health " << plaqueHealth;
  }
}

TEST(DecayConfig, TheShippedTuningsLoad) {
  engine::SettingsStore store;
  auto binding = engine::SettingsStore::Bind(store);
  AssetLoader loader;
  const auto installer = loader.Load<DecayInstaller>(DecayInstaller::kAsset);
  for (const auto& tuning : {installer.configControl, installer.configHealth}) {
    ASSERT_NE(tuning, nullptr);
    EXPECT_FALSE(tuning->plaqueMaterials.empty()) << "the fallback colours must exist";
    EXPECT_LE(tuning->fragmentHealthPointsMin, tuning->fragmentHealthPointsMax);
  }
  // The two tunings must be separate objects, or the flag would switch nothing.
  EXPECT_NE(installer.configControl, installer.configHealth);
}

TEST(DecayConfig, BadValuesNameTheirField) {
  struct Case {
    const char* json;
    const char* pointer;
  };
  // A minimum above the maximum is reported against the maximum, and a missing colour by its index
  // in the array. The last key has a double t, unlike the config's preshateredDistance, and must
  // be refused, not ignored.
  const Case cases[] = {
      {R"({"requiredProcentageClean": 1.5})", "/requiredProcentageClean"},
      {R"({"preshateredProbabilty": -0.1})", "/preshateredProbabilty"},
      {R"({"fragmentHealthPointsMin": 2, "fragmentHealthPointsMax": 1})", "/fragmentHealthPointsMax"},
      {R"({"plaqueMaterials": [{"name": "Brown"}]})", "/plaqueMaterials/0/color"},
      {R"({"preshatteredDistance": 0.3})", "/preshatteredDistance"},
  };
  AssetLoader loader;
  for (const Case& c : cases) {
    try {
      loader.Read<DecayConfig>(nlohmann::json::parse(c.json), "plaque/bad.json");
      // Reached only if Read did not throw. It is a non-fatal failure, so the remaining cases
      // still run.
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const ConfigError& error) {
      EXPECT_EQ(error.File(), "plaque/bad.json");
      EXPECT_EQ(error.Pointer(), c.pointer) << error.what();
    }
  }
}

}  // namespace
}  // namespace game
