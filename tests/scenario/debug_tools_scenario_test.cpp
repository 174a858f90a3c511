// The debug windows in a development build of the whole game: a tester switches "faster_tools" on
// in the features window, and the next run (the settings read back from disk) binds the fast tools;
// Reset leaves no feature key stored; the inspector edits the bound tool tuning live, inside its
// range, and refuses a value outside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_find.h"
#include "game/config/features_list_config.h"
#include "game/config/stage_config.h"
#include "game/config/stress_config.h"
#include "game/config/teeth_config.h"
#include "game/config/tools_config.h"
#include "game/debug/debug_window_keys.h"
#include "game/debug/scriptable_inspector.h"
#include "scenario/whole_game_fixture.h"

namespace game {
namespace {

// Works the debug windows of a launched game by key presses, clicks and typed text, then reads the
// drill tuning from the game's container to see what it is really using. One test closes the game
// and launches it again on a second store opened over the same folder, so a switch has to survive
// through the file. The other stays in a single launch and expects edits to show at once. The
// development flag belongs to the whole process, so the fixture saves it and puts it back.
class DebugToolsScenarioTest : public testing_support::WholeGameTest {
 protected:
  DebugToolsScenarioTest()
      : dataDir(std::filesystem::temp_directory_path() / ("smile-debug-tools-" + std::to_string(::getpid()))) {
    // The folder name carries the process id, which keeps parallel test processes apart; clearing
    // it first drops leftovers of an earlier process that had the same id.
    std::filesystem::remove_all(dataDir);
    engine::Application::SetDevelopmentBuild(true);
  }
  ~DebugToolsScenarioTest() override {
    // The game goes first, while the development flag and the data folder are still as it ran with
    // them.
    runtime.reset();
    engine::Application::SetDevelopmentBuild(_development);
    std::filesystem::remove_all(dataDir);
  }

  // Steps two frames after the key press, so callers can look up the window's widgets straight
  // away.
  void Press(engine::KeyCode key) {
    engine::Input::PressKey(key);
    runtime->Step(kFrame);
    runtime->Step(kFrame);
  }
  // Resolves at each call, so the same helper reads the first launch's tuning and, after a
  // relaunch, the second's. It needs a running game.
  const ToolsConfig& BoundDrill() { return *runtime->container().Resolve<ToolsSetConfig>().drillConfig; }

  std::filesystem::path dataDir;
  // Loaded apart from the running game, to supply the expected speeds of both tool sets.
  const ToolsInstaller tools = AssetLoader().Load<ToolsInstaller>(ToolsInstaller::kAsset);

 private:
  // Member initialisers run before the constructor body, so this holds the flag as it was before
  // the fixture switched it on.
  bool _development = engine::Application::IsDevelopmentBuild();
};

TEST_F(DebugToolsScenarioTest, FasterToolsSwitchedOnBindsTheFastToolsNextRunAndResetStoresNoKey) {
  const float fast = tools.configFast->drillConfig->movementSpeedActiveHorizontal;
  const float control = tools.configControl->drillConfig->movementSpeedActiveHorizontal;
  ASSERT_NE(fast, control) << "the two tool sets must differ for this test to tell them apart";
  {
    engine::SettingsStore disk(dataDir);
    const auto bound = engine::SettingsStore::Bind(disk);
    Launch(0);
    runtime->Step(kFrame);
    EXPECT_EQ(BoundDrill().movementSpeedActiveHorizontal, control);
    Press(DebugWindowKeys::kFeaturesKey);
    engine::ui::Toggle* toggle = engine::ui::FindToggle(*runtime, "FeatureToggle_faster_tools");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->IsOn());
    ASSERT_TRUE(toggle->Click());
    EXPECT_EQ(BoundDrill().movementSpeedActiveHorizontal, control) << "the installers asked at this run's start";
    // Closes the game while its store is still bound; the store and binding end with this scope,
    // before the folder is opened again.
    runtime.reset();
  }
  engine::SettingsStore disk(dataDir);
  const auto bound = engine::SettingsStore::Bind(disk);
  // Read before the second launch, so the 1 can only have come from the first run through the
  // folder. A missing key would fail here too.
  EXPECT_EQ(disk.TryGetInt("faster_tools"), 1);
  Launch(0);
  runtime->Step(kFrame);
  EXPECT_EQ(BoundDrill().movementSpeedActiveHorizontal, fast) << "the second run binds the fast tools";

  Press(DebugWindowKeys::kFeaturesKey);
  EXPECT_TRUE(engine::ui::FindToggle(*runtime, "FeatureToggle_faster_tools")->IsOn());
  ASSERT_TRUE(engine::ui::FindButton(*runtime, "DebugFeaturesResetButton")->Click());
  // Goes through the full feature list, not just the one switched on, and asks for the key itself,
  // since a stored 0 would still count as stored.
  for (const FeaturesDefinitions& entry : runtime->container().Resolve<FeaturesListConfig>().featuresList)
    EXPECT_FALSE(disk.HasKey(entry.FeatureId)) << entry.FeatureId;
}

TEST_F(DebugToolsScenarioTest, InspectorEditsInsideTheRangeApplyLiveAndOutsideAreRefused) {
  Launch(0);
  runtime->Step(kFrame);
  Press(DebugWindowKeys::kInspectorKey);
  auto* list = runtime->FindObjectOfType<ScriptableInspectorList>();
  ASSERT_NE(list, nullptr);
  // A field is addressed by its asset, the section inside it and a pointer to the value within
  // that section.
  ScriptableInspectorFieldWidget* speed =
      list->FindField(ToolsInstaller::kAsset, "configControl/drillConfig", "/movementSpeedActiveHorizontal");
  ASSERT_NE(speed, nullptr);
  // Every installer of the studio is listed by its own reader, the assets it binds under it.
  struct Listed {
    const char *asset, *section, *pointer;
  };
  // The empty section in the last row addresses a field of the installer asset itself.
  const Listed listed[] = {{TeethInstaller::kAsset, "config", "/maxDistortionX"},
                           {StressInstaller::kAsset, "config", "/stressLimit"},
                           {ToolsInstaller::kAsset, "configFast/drillConfig", "/workingRadius"},
                           {StagesInstaller::kAsset, "", "/stages_control"}};
  for (const Listed& field : listed)
    EXPECT_NE(list->FindField(field.asset, field.section, field.pointer), nullptr) << field.asset << field.pointer;
  const float before = BoundDrill().movementSpeedActiveHorizontal;
  // No frame is stepped between the edit and the check, so the new value must apply within
  // SetText.
  speed->field->SetText("42");
  EXPECT_EQ(BoundDrill().movementSpeedActiveHorizontal, 42) << "the bound tuning changes while the game runs";
  // The refused text must leave the earlier 42 in place, neither clamped nor reset, and leave a
  // refusal message behind.
  speed->field->SetText("-5");
  EXPECT_EQ(BoundDrill().movementSpeedActiveHorizontal, 42) << "outside the range the value stays";
  EXPECT_FALSE(speed->LastRefusal().empty());
  // Had the tuning been 42 from the start, the first check would have passed without any edit
  // taking effect.
  EXPECT_NE(before, 42);
}

}  // namespace
}  // namespace game
