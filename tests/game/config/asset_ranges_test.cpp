// Every asset type refuses values no designer could mean (a count of a billion, a tool tip that
// never reaches a tooth, a stage with nothing to fix) with the file and the field, and keeps
// accepting the edges of what a designer could mean.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/base/config_reader.h"
#include "game/config/camera_config.h"
#include "game/config/decay_config.h"
#include "game/config/faces_config.h"
#include "game/config/stage_config.h"
#include "game/config/stress_config.h"
#include "game/config/teeth_config.h"
#include "game/config/tools_config.h"

namespace game {
namespace {

using ReadAsset = std::function<void(AssetLoader&, const nlohmann::json&)>;

// Wraps the read of one asset type in a common signature, so that cases of different types fit in
// one table. What was read is dropped, since only acceptance or refusal counts. The name
// "asset.json" is just the label that errors begin with; the document itself comes from the test.
template <typename T>
ReadAsset As() {
  return [](AssetLoader& loader, const nlohmann::json& document) { loader.Read<T>(document, "asset.json"); };
}

// Holds plain pointers, so the texts must outlive the table; string literals do, and a built text
// needs a variable of its own.
struct RangeCase {
  ReadAsset read;
  const char* document;
  const char* message;  // after "asset.json: "; empty when the document is accepted
};

// The stage cases name a real client; the stage needs one issue at least.
constexpr const char* kIssue = R"("client": "clients/client_anna", "teethIssues": [{"id": 11, "issue": "Plaque"}])";

// The fields follow kIssue directly and so must begin with a comma, as in , "stress": 1. The issue
// on tooth 11 already satisfies the rule that a stage needs one, which leaves the added fields as
// the only thing under test.
std::string WithIssue(const std::string& fields) { return "{" + std::string(kIssue) + fields + "}"; }

TEST(AssetRangesTest, ValuesNoDesignerCouldMeanAreRefusedAtTheirField) {
  // A named variable because the table keeps only its c_str(); the text of a temporary would be
  // gone before the loop reads it.
  const std::string badGesture = WithIssue(R"(, "tutorialGesture": "Swipe")");
  // Messages are compared whole, down to how a number was written: 1000000000 is echoed as it
  // stands, but 1e9 is a float and comes back as 1000000000.0. Tooth ids 18 and 30 lie between 11
  // and 47 yet in none of the four runs, so a plain lowest and highest check would let them
  // through. Some cases break a rule between two fields whose values are each in range: a
  // stressLimit of 1.1 at a speed of 1 is reached in 1.1 s, under the 2 s demanded.
  const RangeCase cases[] = {
      // stages: counts, tooth ids, issue kinds
      {As<StageConfig>(), R"({"client": "clients/client_anna", "topPlagueMin": 1000000000})",
       "/topPlagueMin: expected a value in [0, 14], got 1000000000"},
      {As<StageConfig>(), R"({"client": "clients/client_anna", "botCariesMin": 1, "botCariesMax": -1})",
       "/botCariesMax: expected a value in [0, 15], got -1"},
      {As<StageConfig>(), R"({"client": "clients/client_anna", "teethIssues": [{"id": 18, "issue": "Plaque"}]})",
       "/teethIssues/0/id: expected a tooth id (11-17, 21-27, 31-37, 41-47), got 18"},
      {As<StageConfig>(), R"({"client": "clients/client_anna", "teethIssues": [{"id": 30, "issue": "Plaque"}]})",
       "/teethIssues/0/id: expected a tooth id (11-17, 21-27, 31-37, 41-47), got 30"},
      {As<StageConfig>(), R"({"client": "clients/client_anna", "teethIssues": [{"id": 11, "issue": "Destruction"}]})",
       "/teethIssues/0/issue: Destruction can never be fixed"},
      {As<StageConfig>(), badGesture.c_str(), "/tutorialGesture: expected one of None, Drag, Hold, Tap; got \"Swipe\""},
      // teeth
      {As<TeethConfig>(), R"({"maxDisplacementX": 1000000000})",
       "/maxDisplacementX: expected a value in [0, 0.1], got 1000000000"},
      {As<TeethConfig>(), R"({"maxDistortionZ": -5})", "/maxDistortionZ: expected a value in [0, 45], got -5"},
      {As<TeethConfig>(), R"({"minDisproportion": 0.1, "maxDisproportion": 0.05})",
       "/maxDisproportion: must not be below minDisproportion"},
      {As<TeethConfig>(), R"({"pyxDisabledTeeth": [17, 40]})",
       "/pyxDisabledTeeth/1: expected a tooth id (11-17, 21-27, 31-37, 41-47), got 40"},
      // tools
      {As<ToolsConfig>(), R"({"topTeethToolDistance": -1})",
       "/topTeethToolDistance: expected a value in [-4, -1.5], got -1"},
      {As<ToolsConfig>(), R"({"botTeethToolDistance": 2.2})",
       "/botTeethToolDistance: expected a value in [-4, -1.5], got 2.2"},
      {As<ToolsConfig>(), R"({"movementSpeedActiveHorizontal": 1e9})",
       "/movementSpeedActiveHorizontal: expected a value in [1, 1000], got 1000000000.0"},
      {As<ToolsConfig>(), R"({"movementSpeedInactiveVertical": 0})",
       "/movementSpeedInactiveVertical: expected a value in [0.1, 100], got 0"},
      {As<ToolsConfig>(), R"({"horizontalBounds": 10})", "/horizontalBounds: expected a value in [25, 90], got 10"},
      {As<ToolsConfig>(), R"({"horizontalRotationChange": 120})",
       "/horizontalRotationChange: expected a value in [-90, 90], got 120"},
      {As<ToolsConfig>(), R"({"workingRadiusGrowAmount": 0.5})",
       "/workingRadiusGrowAmount: expected a value in [1, 5], got 0.5"},
      // stress
      {As<StressConfig>(), R"({"stressLimit": 1e9})", "/stressLimit: expected a value in [0.5, 3], got 1000000000.0"},
      {As<StressConfig>(), R"({"stressIncreaseSpeed": -0.2})",
       "/stressIncreaseSpeed: expected a value in [0, 2], got -0.2"},
      {As<StressConfig>(), R"({"stressIncreaseSpeed": 1, "stressLimit": 1.1})",
       "/stressLimit: a client at full stage stress would reach it in less than 2 s of work; raise it or lower "
       "stressIncreaseSpeed"},
      {As<StressConfig>(), R"({"smallStressValue": 0.7, "mediumStressValue": 0.35})",
       "/mediumStressValue: must not be below smallStressValue"},
      {As<StressConfig>(), R"({"stressLimit": 0.6, "stressAlertValue": 0.8})",
       "/stressAlertValue: must not be above stressLimit"},
      // camera, plaque, faces
      {As<CameraConfig>(), R"({"maxYaw": 400})", "/maxYaw: expected a value in [0, 90], got 400"},
      {As<CameraConfig>(), R"({"focusedFOV": 0})", "/focusedFOV: expected a value in [10, 120], got 0"},
      {As<DecayConfig>(), R"({"fragmentHealthPointsMin": 1e9, "fragmentHealthPointsMax": 1e9})",
       "/fragmentHealthPointsMin: expected a value in [0, 5], got 1000000000.0"},
      {As<DecayConfig>(), R"({"fragmentJumpAwayForwardForce": -1})",
       "/fragmentJumpAwayForwardForce: expected a value in [0, 50], got -1"},
      {As<FacesConfig>(), R"({"maxNeckRotationChangeVertical": 1e9})",
       "/maxNeckRotationChangeVertical: expected a value in [0, 10], got 1000000000.0"},
  };
  for (const RangeCase& c : cases) {
    // A fresh loader for each case, so that nothing one document left behind can affect the next.
    AssetLoader loader;
    try {
      c.read(loader, nlohmann::json::parse(c.document));
      // Records the failure without leaving the loop, so one run lists each document that was
      // wrongly accepted. An exception of another type is not caught here and ends the test.
      ADD_FAILURE() << "accepted: " << c.document;
    } catch (const ConfigError& error) {
      // The std::string on one side makes this compare the texts; two char pointers would be
      // compared by address.
      EXPECT_EQ(error.what(), std::string("asset.json: ") + c.message) << c.document;
    }
  }
}

TEST(AssetRangesTest, AStageThatCanComeWithoutAnIssueIsRefused) {
  // In turn: no list, an empty list, an entry whose issue is None, a random count that may come
  // out as 0, and a count fixed at 0. A minimum of 0 is enough for refusal, however high the
  // maximum.
  const char* const refused[] = {
      R"({"client": "clients/client_anna"})",
      R"({"client": "clients/client_anna", "teethIssues": []})",
      R"({"client": "clients/client_anna", "teethIssues": [{"id": 12, "issue": "None"}]})",
      R"({"client": "clients/client_anna", "topPlagueMin": 0, "topPlagueMax": 3})",  // draws 0 now and then
      R"({"client": "clients/client_anna", "botDecayedMin": 0, "botDecayedMax": 0})",
  };
  for (const char* document : refused) {
    AssetLoader loader;
    try {
      loader.Read<StageConfig>(nlohmann::json::parse(document), "stages/stage_x.json");
      ADD_FAILURE() << "accepted: " << document;
    } catch (const ConfigError& error) {
      // Checks only file and field, leaving the wording free. The field is /teethIssues even where
      // the counts are what leaves the stage empty.
      EXPECT_EQ(error.File(), "stages/stage_x.json") << document;
      EXPECT_EQ(error.Pointer(), "/teethIssues") << document;
    }
  }
}

TEST(AssetRangesTest, TheEdgesOfWhatADesignerCouldMeanAreAccepted) {
  // Each stage here is sure to have an issue, either listed or from a count of at least 1, so the
  // second and third need no teethIssues. Tooth 47 is the highest id, and 14 is the highest
  // minimum that topPlagueMin takes. The key botGoldenGrillsdMax has to be spelled just so,
  // because it is matched by name.
  const std::string stages[] = {
      R"({"client": "clients/client_anna", "teethIssues": [{"id": 47, "issue": "ShapeChange"}]})",
      R"({"client": "clients/client_anna", "botGoldenGrillsMin": 1, "botGoldenGrillsdMax": 1})",
      // Reversed bounds draw from above the maximum up to the minimum: 1 or 2.
      R"({"client": "clients/client_anna", "topCariesMin": 2, "topCariesMax": 0})",
      WithIssue(R"(, "topPlagueMin": 14, "topPlagueMax": 15, "stress": 1, "teethDistortion": 1)"),
      WithIssue(R"(, "tutorialGesture": "Hold")"),
  };
  for (const std::string& document : stages) {
    AssetLoader loader;
    EXPECT_NO_THROW(loader.Read<StageConfig>(nlohmann::json::parse(document), "asset.json")) << document;
  }
  AssetLoader loader;
  // Ranges include both ends: 90 is the top of the horizontal bounds, and -4 and -1.5 are the two
  // ends allowed for the tool distances.
  EXPECT_NO_THROW(loader.Read<ToolsConfig>(nlohmann::json::parse(R"({"horizontalBounds": 90, "topSideRotation": 180,
      "topTeethToolDistance": -4, "botTeethToolDistance": -1.5, "toolActivationTime": 0})"),
                                           "asset.json"));
  // The lowest and the highest tooth id, with a minimum below its maximum as the pair rule
  // demands.
  EXPECT_NO_THROW(loader.Read<TeethConfig>(
      nlohmann::json::parse(R"({"minDisproportion": 0.02, "maxDisproportion": 0.08, "pyxDisabledTeeth": [11, 47]})"),
      "asset.json"));
}

}  // namespace
}  // namespace game
