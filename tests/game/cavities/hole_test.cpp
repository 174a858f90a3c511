// The cavity of one tooth built by the content: arming, cleaning with its colour, filling piece by
// piece, the finish that shows the healthy tooth, and the holes the content must never make.
#include "game/issues/cavities/hole.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "game/base/config_reader.h"
#include "game/config/hole_config.h"
#include "game/content/cavity_content.h"
#include "game/issue_fixture.h"
#include "game/issues/cavities/hole_fill.h"

namespace game {
namespace {

using Issue = ToothIssueDefinition;

class HoleTest : public testing::IssueFixture {
 protected:
  HoleTest() {
    config->cleanSpeed = 1;  // a clean hole after 50 steps
    config->fillSpeed = 1;   // a piece reports after 45
    config->insideBrokenColor = engine::Color(0.2f, 0.1f, 0.1f, 1);
    config->insideCleanedColor = engine::Color(1, 0.8f, 0.8f, 1);
    runtime.container().BindInstance(config);
    subscriptions += Hole::FillingUp.Subscribe([this] { ++fillingUp; });
    subscriptions += Hole::ProgressChanged.Subscribe([this](float value) { progress.push_back(value); });
    subscriptions += Hole::Removed.Subscribe([this] { ++removed; });
    subscriptions += Tooth::IssueFixed.Subscribe([this](Tooth&, Issue issue) { fixed += issue == Issue::Caries; });
  }

  // A tooth carrying Caries whose Caries view holds a cavity of `pieces` pieces, past its first frame.
  Hole& Build(int pieces) {
    engine::GameObject& object = runtime.CreateObject("Tooth");
    tooth = &object.AddComponent<Tooth>();  // first, so the hole finds its tooth when it wakes
    engine::GameObject& healthy = runtime.CreateObject("Healthy", &object.transform());
    engine::GameObject& plaqueView = runtime.CreateObject("Plaque", &object.transform());
    engine::GameObject& view = runtime.CreateObject("Caries", &object.transform());
    hole = &content::BuildCavity(runtime, view, {crown, enamel, {0.23f, 0.3f, 0.2f}, {0, 0, 0}, 0.05f, pieces});
    tooth->issueObjects = {&healthy, &plaqueView, &view};
    tooth->AddIssue(Issue::Caries, "");
    tooth->WarmUp();
    Step();
    return *hole;
  }
  engine::Vector3 HoleCentre() const { return hole->transform().Position() + engine::Vector3(0, 0, -0.1f); }
  engine::Color Inside() const { return hole->brokenToothRenderer->GetMaterial(1)->color(); }

  std::shared_ptr<HoleConfig> config = std::make_shared<HoleConfig>();
  engine::Subscriptions subscriptions;
  Hole* hole = nullptr;
  Tooth* tooth = nullptr;
  int fillingUp = 0, removed = 0, fixed = 0;
  std::vector<float> progress;
};

TEST_F(HoleTest, NothingHappensUntilItsToothIsReadyForCaries) {
  Build(2);
  TouchAt(HoleCentre());
  Step(60);
  EXPECT_EQ(fillingUp, 0);
  EXPECT_EQ(hole->CleanAmount(), 0);
  for (const HoleFill* fill : hole->HoleFills()) EXPECT_EQ(fill->CurrentFillAmount(), 0);
  EXPECT_EQ(Inside(), config->insideBrokenColor) << "the inside starts broken";
}

TEST_F(HoleTest, CleaningEasesTheInsideThenThePiecesFillAndTheHealthyToothReturns) {
  Build(2);
  ASSERT_EQ(hole->HoleFills().size(), 2u);
  tooth->MarkIssueAsReadyToClean(Issue::Caries);
  TouchAt(HoleCentre());
  Step(26);  // the first step of a touch is its start; the cleaning comes in the steps it keeps on
  EXPECT_NEAR(hole->CleanAmount(), 0.5f, 0.03f);
  EXPECT_NEAR(Inside().r, (config->insideBrokenColor.r + config->insideCleanedColor.r) / 2, 0.03f);
  for (const HoleFill* fill : hole->HoleFills())
    EXPECT_EQ(fill->CurrentFillAmount(), 0) << "pieces do not grow before the hole is clean";

  Step(26);
  ASSERT_TRUE(hole->IsCleaned());
  EXPECT_FLOAT_EQ(progress.back(), 0.5f);
  EXPECT_EQ(Inside(), config->insideCleanedColor);
  // The tool covers both pieces: they fill together and report one after the other.
  Step(50);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(fixed, 1);
  EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.75f);
  EXPECT_FLOAT_EQ(progress.back(), 1);
  EXPECT_TRUE(tooth->GetHealthToothObject()->ActiveSelf()) << "the healthy tooth shows again";
  EXPECT_FALSE(hole->brokenToothRenderer->gameObject().ActiveSelf());

  const int fillingBefore = fillingUp;
  Step(20);
  EXPECT_EQ(fillingUp, fillingBefore) << "a finished hole no longer reacts";
  EXPECT_EQ(removed, 1);
}

TEST_F(HoleTest, APieceKeptUnderTheToolReportsOnceAndGrowsToItsFullSize) {
  ToolCapsule(0.004f);  // fine enough to touch one of the two pieces only
  Build(2);
  tooth->MarkIssueAsReadyToClean(Issue::Caries);
  HoleFill& fill = *hole->HoleFills().front();
  fill.MarkAsReady();  // as a clean hole makes it
  const engine::Vector3 centre = HoleCentre() + engine::Vector3(0, 0, -0.004f);
  TouchAt(centre + (fill.transform().Position() - centre) * 1.9f);
  int reports = 0;
  subscriptions += fill.Filled.Subscribe([&reports] { ++reports; });
  Step(45);
  EXPECT_EQ(reports, 0) << "0.88 of the way is not yet full";
  Step(2);
  EXPECT_EQ(reports, 1);
  Step(20);
  EXPECT_EQ(reports, 1);
  EXPECT_FLOAT_EQ(fill.fillTransform->LocalScale().x, HoleFill::kTargetScale);
  EXPECT_EQ(hole->HoleFills().back()->CurrentFillAmount(), 0) << "pieces fill on their own";
  EXPECT_EQ(removed, 0) << "one of two pieces is half the filling";
}

TEST_F(HoleTest, AHoleWithoutPiecesFinishesOnceCleanAndSays) {
  Build(0);
  tooth->MarkIssueAsReadyToClean(Issue::Caries);
  TouchAt(HoleCentre());
  Step(49);
  EXPECT_EQ(removed, 0);
  EXPECT_LT(progress.back(), 1);
  Step(3);
  EXPECT_EQ(removed, 1) << "its fill counts as full";
  EXPECT_EQ(fixed, 1);
  EXPECT_FLOAT_EQ(progress.back(), 1);
}

TEST(HoleConfig, TheShippedTuningLoadsAndBadValuesNameTheirField) {
  engine::SettingsStore store;
  auto binding = engine::SettingsStore::Bind(store);
  AssetLoader loader;
  const auto installer = loader.Load<HoleInstaller>(HoleInstaller::kAsset);
  ASSERT_NE(installer.configControl, nullptr);
  EXPECT_NE(installer.configControl->insideBrokenColor, installer.configControl->insideCleanedColor)
      << "the player must see the hole clean";
  for (const char* bad : {R"({"cleanSpeed": 0})", R"({"fillSpeed": -1})", R"({"insideCleanedColor": "pink"})"}) {
    try {
      loader.Read<HoleConfig>(nlohmann::json::parse(bad), "cavities/bad.json");
      ADD_FAILURE() << bad << " was accepted";
    } catch (const ConfigError& error) {
      EXPECT_EQ(error.File(), "cavities/bad.json") << bad;
    }
  }
}

}  // namespace
}  // namespace game
