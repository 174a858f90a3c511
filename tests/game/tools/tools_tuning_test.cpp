/*
 * Checks how tuning for the tools and the camera is looked up, chosen and read. One test asks a
 * set for the config of an issue, the installer tests bind one of two shipped configs according to
 * a feature flag or a stored setting, and the remaining tests feed literal JSON to the loader and
 * expect an error that names the field. In the installer tests the flag or setting has to be in
 * place before InstallBindings, because the checks resolve from the container right after it.
 * Configs are compared by address, so an equal copy would not pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/di/container.h"
#include "engine/store/settings_store.h"
#include "game/config/camera_config.h"
#include "game/config/feature_flags.h"
#include "game/config/features_list_config.h"
#include "game/config/tools_config.h"

namespace game {
namespace {

using Issue = ToothIssueDefinition;

TEST(ToolsTuning, EachCleaningStageMapsToItsOwnToolsConfig) {
  ToolsSetConfig set;
  // The slots stand in the order of the issue values 1 to 7, so kind 3 has to return slots[2], the
  // extractor. With a separate config in each slot, two swapped slots show up as different
  // pointers.
  std::shared_ptr<ToolsConfig>* slots[] = {&set.drillConfig,    &set.fillerConfig,         &set.extractorConfig,
                                           &set.goldenerConfig, &set.bracesInserterConfig, &set.engraverConfig,
                                           &set.sharpenerConfig};
  for (auto* slot : slots) *slot = std::make_shared<ToolsConfig>();
  for (int kind = 1; kind <= 7; ++kind)
    EXPECT_EQ(set.GetConfigForTool(ToIssue(kind)), slots[kind - 1]->get()) << IssueName(ToIssue(kind));
  EXPECT_EQ(set.GetConfigForTool(Issue::None), nullptr);
  EXPECT_EQ(set.GetConfigForTool(Issue::Destruction), nullptr);
  EXPECT_EQ(set.GetConfigForTool(ToIssue(42)), nullptr) << "a value outside the enumeration has no tool either";
}

// The shipped installer assets, with the feature list they name shared as the game shares it.
class ToolsInstallersTest : public ::testing::Test {
 protected:
  // The store is declared before its binding, so the binding is destroyed first and does not
  // outlive the store it refers to.
  engine::SettingsStore store;
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
  // Members initialise in declaration order, so the loader has to stand above the two installers
  // that are loaded through it.
  AssetLoader loader;
  ToolsInstaller tools = loader.Load<ToolsInstaller>(ToolsInstaller::kAsset);
  CameraInstaller camera = loader.Load<CameraInstaller>(CameraInstaller::kAsset);
  engine::Container container;
};

TEST_F(ToolsInstallersTest, TheFeatureFlagsPickTheFastToolsAndTheZoomingCamera) {
  // The loop below sets both flags through the tools' list. If the camera held another list, its
  // flag would not change, so a mismatch ends the test here.
  ASSERT_EQ(tools.featuresConfig, camera.featuresConfig) << "one feature list for every installer";
  for (const bool enabled : {false, true}) {
    SetFeature(*tools.featuresConfig, ToolsInstaller::kFeature, enabled);
    SetFeature(*tools.featuresConfig, CameraInstaller::kFeature, enabled);
    // Both rounds install into the same container, so the second round also shows that a later
    // binding replaces the earlier one.
    tools.InstallBindings(container);
    camera.InstallBindings(container);
    EXPECT_EQ(&container.Resolve<ToolsSetConfig>(), (enabled ? tools.configFast : tools.configControl).get());
    EXPECT_EQ(&container.Resolve<CameraConfig>(), (enabled ? camera.configZoom : camera.config).get());
  }
  EXPECT_NE(tools.configFast->drillConfig->movementSpeedInactiveHorizontal,
            tools.configControl->drillConfig->movementSpeedInactiveHorizontal)
      << "the two sets really differ";
}

TEST_F(ToolsInstallersTest, AStoredOverrideOfTheFeatureDecidesToo) {
  // The feature list is left as loaded here; the 1 is written to the bound store under the
  // feature's name before the bindings are installed.
  store.SetInt(ToolsInstaller::kFeature, 1);
  tools.InstallBindings(container);
  EXPECT_EQ(&container.Resolve<ToolsSetConfig>(), tools.configFast.get());
}

TEST(ToolsTuning, BadValuesStopLoadingNamingTheFileAndField) {
  struct Case {
    const char* document;
    const char* pointer;
    bool camera;
  };
  // Each document holds one fault: a zero, a negative number, a value out of range, a wrong type
  // or an unknown key. In the sixth, 130 is accepted and the error must point at "speed".
  const Case cases[] = {
      {R"({"horizontalBounds": 0})", "/horizontalBounds", false},
      {R"({"verticalBounds": -1})", "/verticalBounds", false},
      {R"({"swapSideCenterOffset": 0.7})", "/swapSideCenterOffset", false},
      {R"({"workingRadius": "big"})", "/workingRadius", false},
      {R"({"showTargetingCircle": 1})", "/showTargetingCircle", false},
      {R"({"movementSpeedInactiveHorizontal": 130, "speed": 3})", "/speed", false},
      {R"({"edgeMoveDistance": 0.8})", "/edgeMoveDistance", true},
      {R"({"focusedFOV": 0})", "/focusedFOV", true},
  };
  AssetLoader loader;
  for (const Case& c : cases) {
    const auto document = nlohmann::json::parse(c.document);
    try {
      if (c.camera) {
        loader.Read<CameraConfig>(document, "assets/camera/test.json");
      } else {
        loader.Read<ToolsConfig>(document, "assets/tools/test.json");
      }
      // Reached when Read returns without throwing. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << c.document << " was accepted";
    } catch (const ConfigError& error) {
      EXPECT_EQ(error.Pointer(), c.pointer) << c.document << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find(c.camera ? "camera/test.json" : "tools/test.json"), std::string::npos);
    }
  }
}

TEST(ToolsTuning, ASetMustNameEveryTool) {
  AssetLoader loader;
  const auto document = nlohmann::json::parse(R"({"drillConfig": "tools/control/drill"})");
  try {
    loader.Read<ToolsSetConfig>(document, "assets/tools/test_set.json");
    ADD_FAILURE() << "a set without six of its tools was accepted";
  } catch (const ConfigError& error) {
    // Six slots are missing, and the error must name the one that follows drillConfig.
    EXPECT_EQ(error.Pointer(), "/fillerConfig") << error.what();
  }
}

}  // namespace
}  // namespace game
