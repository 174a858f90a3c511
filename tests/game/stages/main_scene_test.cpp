// The main scene as the app loads it from the real assets: it plays the first stage on a first
// launch, leaves no handler behind when torn down, and a broken asset stops it with a message
// naming the file and the field.
#include "game/content/main_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/channel.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/base/config_reader.h"
#include "game/client/face.h"
#include "game/client/faces_controller.h"
#include "game/content/startup_scene.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"
#include "tests/support/scratch_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Runs the main scene from asset files on disk, with a memory-only settings store bound for the
// length of each test. The first test goes the whole way: it launches the game, steps it into
// stage one, then destroys the runtime and counts the handlers left on the channels. The second
// stops at registration: it copies the assets, spoils one file per case and compares the start of
// the error message.
class MainSceneTest : public ::testing::Test {
 protected:
  // Echo is a static switch of the log, so the destructor turns it back on for the tests that
  // follow.
  MainSceneTest() { engine::Log::SetEcho(false); }
  ~MainSceneTest() override { engine::Log::SetEcho(true); }

  engine::SettingsStore store;  // memory only: a first launch
  // Declared after the store, so it is destroyed first and never refers to a store that is gone.
  engine::SettingsStore::Binding binding = engine::SettingsStore::Bind(store);
};

TEST_F(MainSceneTest, FirstLaunchPlaysStageOneAndTheTornDownSceneLeavesNoHandler) {
  // The registry counts handlers for the whole process, so one left by an earlier test would be
  // blamed on this scene; the test stops here in that case.
  ASSERT_EQ(engine::ChannelRegistry::TotalHandlers(), 0u) << "another test left handlers behind";
  {
    // The inner block exists to destroy the runtime, and with it the scene, before the handlers
    // are counted again.
    engine::Runtime runtime;
    content::LaunchGame(runtime, {});
    ASSERT_TRUE(content::StepUntilMainScene(runtime, 1.0f / 60, 30)) << "the start-up ends at once headless";
    // Thirty frames of 1/60 s give the loaded scene half a second to start its stage.
    for (int i = 0; i < 30; ++i) runtime.Step(1.0f / 60);

    auto* teeth = runtime.FindObjectOfType<TeethController>();
    ASSERT_NE(teeth, nullptr);
    EXPECT_EQ(teeth->ParticipatingTeeth().size(), 24u) << "28 teeth, the four back molars left out";
    EXPECT_EQ(teeth->CurrentCleaningStage(), ToothIssueDefinition::Plaque) << "the first launch starts at once";
    Face* face = runtime.FindObjectOfType<FacesController>()->CurrentFace();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->gameObject().ActiveInHierarchy());
    // The default of 1 is returned when the key is missing, so reading 0 proves that the launch
    // wrote it.
    EXPECT_EQ(store.GetInt("FTUE", 1), 0);
    // Without this check the zero expected after the teardown would also pass for a scene that
    // never subscribed at all.
    EXPECT_GT(engine::ChannelRegistry::TotalHandlers(), 0u);
  }
  // Lists the guilty channels by name, which the bare total below cannot do.
  for (const auto& entry : engine::ChannelRegistry::ChannelsWithHandlers())
    ADD_FAILURE() << entry.name << " keeps " << entry.handlers << " handler(s)";
  EXPECT_EQ(engine::ChannelRegistry::TotalHandlers(), 0u);
}

// A copy of the game's assets with one file replaced, in a temp folder named "assets".
class BrokenAssets {
 public:
  // The folder has to be called "assets", because the expected messages begin with that part of
  // the path.
  BrokenAssets(const std::string& file, const std::string& content)
      : _root(::testing_support::ScratchFolder("smile-broken") / "assets") {
    fs::copy(SMILE_ASSETS_DIR, _root, fs::copy_options::recursive);
    // Opening the stream empties the copied file, so the content replaces all of it and is not
    // merged. The temporary stream closes at the end of the statement, which puts the text on disk
    // before a loader reads it.
    std::ofstream(_root / file) << content;
  }
  // Removes the scratch folder that holds "assets", not only the copy inside it.
  ~BrokenAssets() { fs::remove_all(_root.parent_path()); }
  const fs::path& Root() const { return _root; }

 private:
  fs::path _root;
};

struct BrokenCase {
  const char* file;
  const char* content;
  const char* expected;  // "file: pointer" of the message
};

TEST_F(MainSceneTest, BrokenAssetStopsStartUpNamingFileAndField) {
  // The part after the file name is a JSON pointer with indexes from 0: the misspelt "Plaqe" sits
  // in the first entry of teethIssues, giving /teethIssues/0/issue. A number too large for a
  // double, such as 1e400, fails in the parser, and its message must still name the field.
  const BrokenCase cases[] = {
      {"stages/stage_01.json", R"({"client": "clients/client_anna", "teethIssues": [{"id": 11, "issue": "Plaqe"}]})",
       "assets/stages/stage_01.json: /teethIssues/0/issue"},
      {"stages/stage_01.json", R"({"client": "clients/nobody"})", "assets/stages/stage_01.json: /client"},
      {"stages/stage_01.json", R"({"client": "clients/client_anna", "stress": 1.5})",
       "assets/stages/stage_01.json: /stress"},
      {"stages/stages_installer.json", R"({"stages_control": []})",
       "assets/stages/stages_installer.json: /stages_control"},
      {"clients/client_ben.json",
       R"({"view": "Client_Nobody", "face": "Face_Round", "primaryFaceMaterial": {"color": "#ffffff"},
           "secondaryFaceMaterial": {"color": "#ffffff"}})",
       "assets/clients/client_ben.json: /view"},
      {"teeth/teeth_config.json", R"({"pyxDisabledTeeth": ["17"]})",
       "assets/teeth/teeth_config.json: /pyxDisabledTeeth/0"},
      {"camera/camera_config.json", R"({"maxYaw": 1e400})",
       "assets/camera/camera_config.json: /maxYaw: number overflow parsing '1e400'"},
      {"stages/stage_03.json", R"({"client": "clients/client_cleo", "teethIssues": []})",
       "assets/stages/stage_03.json: /teethIssues"},
      // A body template where a face belongs.
      {"clients/client_ben.json",
       R"({"view": "Client_Ben", "face": "Client_Ben", "primaryFaceMaterial": {"color": "#ffffff"},
           "secondaryFaceMaterial": {"color": "#ffffff"}})",
       "assets/clients/client_ben.json: /face: no face template named \"Client_Ben\""},
      {"faces/faces_config.json", R"({"faces": ["Face_Round", "Client_Anna"]})",
       "assets/faces/faces_config.json: /faces/1: no face template named \"Client_Anna\""},
      // An engraving must name a pattern of the engraving config.
      {"stages/stage_01.json",
       R"({"client": "clients/client_anna", "teethIssues": [{"id": 11, "issue": "Engravings", "args": "Nope"}]})",
       "assets/stages/stage_01.json: /teethIssues/0/args: no engraving pattern template named \"Nope\""},
      {"stages/stage_01.json",
       R"({"client": "clients/client_anna", "teethIssues": [{"id": 11, "issue": "Engravings"}]})",
       "assets/stages/stage_01.json: /teethIssues/0"},
      // A pulled tooth would leave nothing under a later grill.
      {"stages/stage_01.json",
       R"({"client": "clients/client_anna", "teethIssues": [{"id": 21, "issue": "GoldenGrill"}, {"id": 21, "issue": "Decay"}]})",
       "assets/stages/stage_01.json: /teethIssues: tooth 21 carries Decay"},
      {"engraving/engraving_config.json", R"({"gemPerfectDistance": 0.05, "gemMaximumDistance": 0.05})",
       "assets/engraving/engraving_config.json: /gemMaximumDistance"},
      {"engraving/engraving_config.json", R"({"_engravingViews": [{"id": "Heart", "view": "No Such Pattern"}]})",
       "assets/engraving/engraving_config.json: /_engravingViews/0/view"},
  };
  for (const BrokenCase& c : cases) {
    // Each case gets its own copy, runtime and loader, so the damage of one case cannot reach the
    // next. The copy is declared first and therefore deleted last.
    BrokenAssets assets(c.file, c.content);
    engine::Runtime runtime;
    AssetLoader loader(assets.Root());
    try {
      content::RegisterMainScene(runtime, loader);
      // Records the failure without leaving the loop, so one run reports all the cases that were
      // wrongly accepted.
      ADD_FAILURE() << c.file << " was accepted: " << c.content;
    } catch (const ConfigError& error) {
      // Only the beginning is compared, so a message may go on with details. A short pointer is
      // thus a loose check: "/teethIssues/0" would also match an error at "/teethIssues/0/args".
      EXPECT_THAT(error.what(), ::testing::StartsWith(c.expected)) << c.content;
    }
  }
}

}  // namespace
}  // namespace game
