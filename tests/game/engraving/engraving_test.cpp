/*
 * Checks the engraving stage from a single gem's score up to the stage's mean, along with the
 * gem-setting ray, the buttons and the shipped patterns. Teeth are added first, then Arm readies
 * them and their patterns appear; gems then arrive through the GemPlaced channel, either from the
 * ray or raised directly. Accept turns spot scores into one score for each tooth, and leaving the
 * stage turns those into a mean; the fixture collects the two kinds in separate vectors. Two
 * derived fixtures add the ray and the button panel.
 */
#include "game/issues/engraving/engraving.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/base/config_reader.h"
#include "game/config/engraving_config.h"
#include "game/config/stage_config.h"
#include "game/content/engraving_content.h"
#include "game/issues/engraving/engrave_controller.h"
#include "game/issues/engraving/engraving_button_accept.h"
#include "game/issues/engraving/engraving_button_reset.h"
#include "game/issues/engraving/engraving_tool_raycaster.h"
#include "game/issues/engraving/engraving_view.h"
#include "game/issues/engraving/gem_spot.h"
#include "game/issues/skin_choice.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"
#include "game/tools/tools_controller.h"

namespace game {
namespace {

using engine::Vector3;
using Issue = ToothIssueDefinition;

// A power of two, so frame times add up without rounding: 64 frames are exactly one second.
constexpr float kFrame = 1.0f / 64;
// Full extents of the box that stands for a crown, so its front face lies at z = -0.1 and its
// sides at x = -0.15 and 0.15.
const Vector3 kCrown{0.3f, 0.3f, 0.2f};
// Test patterns whose spots lie farther apart than a gem scores with the default distances.
const content::EngravingPattern kThree{"Three", "Test Three", {{-1, 0}, {0, 0}, {1, 0}}};
// A pattern that exists but has no spots, which is a different case from an argument that names no
// pattern.
const content::EngravingPattern kBare{"Bare", "Test Bare", {}};

// Gems set by the ray become children of this canvas, so its child count is the number of gems.
// Those announced by PlaceNear are not parented here and do not count.
int Gems(const Engraving& engraving) { return static_cast<int>(engraving.gemCanvasTransform->ChildCount()); }

// Engraved teeth as the teeth template builds them, the scene's score keeper, the gem templates and
// two test patterns, with the default tuning.
class EngravingTest : public ::testing::Test {
 protected:
  // The config is bound and the templates registered before any tooth exists, because a tooth
  // finds its pattern through the config's entry and the template that entry names.
  EngravingTest() {
    config->_engravingViews = {{kThree.id, kThree.templateName}, {kBare.id, kBare.templateName}};
    runtime.container().BindInstance(config);
    content::RegisterEngravingTemplates(runtime);
    for (const content::EngravingPattern* pattern : {&kThree, &kBare})
      runtime.RegisterTemplate(pattern->templateName,
                               [pattern](engine::Runtime& rt, engine::Transform* parent) -> engine::GameObject& {
                                 return content::BuildEngravingPattern(rt, parent, *pattern);
                               });
    runtime.CreateObject("Skins").AddComponent<SkinChoice>();
    controller = &runtime.CreateObject("Engravings").AddComponent<EngraveController>();
    _subscriptions += Engraving::Fixed.Subscribe([this](float accuracy) { scores.push_back(accuracy); });
    _subscriptions += EngraveController::TotalAccuracyChanged.Subscribe([this](float mean) { totals.push_back(mean); });
  }

  // Builds one tooth and runs it up to the point just before the stage: the object tree first,
  // then the issue with its pattern id, then WarmUp and a frame. The first tooth stands at x = 0
  // and the second at x = 10, while a pattern spans just -1 to 1.
  Engraving& AddTooth(int id, const std::string& pattern) {
    Tooth* tooth = nullptr;
    runtime.Build([&](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
      engine::GameObject& object = rt.CreateObject("Tooth" + std::to_string(id));
      // Teeth a unit apart along x, so no gem of one scores another's spots.
      object.transform().SetPosition({static_cast<float>(teeth.size()) * 10, 0, 0});
      tooth = &object.AddComponent<Tooth>();
      tooth->toothId = id;
      engine::GameObject& healthy = rt.CreateObject("Healthy", &object.transform());
      engine::GameObject& view =
          content::BuildEngravingView(rt, object.transform(), engine::meshes::Box(kCrown), kCrown);
      // The position in this list selects the view: slot 0 is the healthy tooth and slot 6 the
      // engraved one, which the return statement below reads back.
      tooth->issueObjects = {&healthy, nullptr, nullptr, nullptr, nullptr, nullptr, &view};
      return object;
    });
    tooth->AddIssue(Issue::Engravings, pattern);
    tooth->WarmUp();
    teeth.push_back(tooth);
    Step();
    return *tooth->issueObjects[6]->GetComponent<Engraving>();
  }
  // Readies the teeth added so far, so call it after the last AddTooth. The patterns are spawned
  // by this, and Spot needs them.
  void Arm() {
    for (Tooth* tooth : teeth) tooth->MarkIssueAsReadyToClean(Issue::Engravings);
    Step();
  }
  // A gem's node at `offset` from a spot, as the engraver's ray announces one.
  void PlaceNear(const GemSpot& spot, const Vector3& offset) {
    // Announces a gem without casting a ray, so the distance to the spot is exact and neither the
    // delay nor the surface matters.
    engine::GameObject& gem = runtime.CreateObject("Gem");
    gem.transform().SetPosition(spot.transform().Position() + offset);
    EngravingToolRaycaster::GemPlaced.Raise(gem.transform());
  }
  // Valid after Arm on a tooth whose pattern exists, as SpawnedView is null otherwise. An index
  // past the spots throws.
  GemSpot& Spot(const Engraving& engraving, std::size_t index) const {
    return *engraving.SpawnedView()->Spots().at(index);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Step(kFrame);
  }

  engine::Runtime runtime;
  std::shared_ptr<EngravingConfig> config = std::make_shared<EngravingConfig>();
  EngraveController* controller = nullptr;
  std::vector<Tooth*> teeth;
  std::vector<float> scores;
  std::vector<float> totals;

 private:
  // Declared last so that it is released first, before the vectors its handlers fill.
  engine::Subscriptions _subscriptions;
};

TEST(GemSpotScoreTest, AGemScoresOneWithinThePerfectDistanceNothingBeyondTheMaximumAndLinearlyBetween) {
  struct Case {
    float distance, score;
  };
  // With a perfect distance of 0.1 and a maximum of 0.5, a gem at 0.3 scores (0.5 - 0.3) / 0.4 =
  // 0.5 and one at 0.4 scores 0.25. Both limits are in the table: 0.1 still gives 1 and 0.5
  // already gives 0.
  const Case cases[] = {{0, 1}, {0.05f, 1}, {0.1f, 1}, {0.3f, 0.5f}, {0.4f, 0.25f}, {0.5f, 0}, {0.6f, 0}};
  for (const Case& c : cases) EXPECT_NEAR(GemSpotScore(c.distance, 0.1f, 0.5f), c.score, 1e-6f) << c.distance;
}

TEST_F(EngravingTest, TheStageShowsThePatternTheArgumentNamesTurnedOnTheBottomJaw) {
  Engraving& top = AddTooth(11, "Three");
  Engraving& bottom = AddTooth(41, "Three");
  EXPECT_EQ(top.SpawnedView(), nullptr) << "no pattern before the Engravings stage";
  Arm();
  ASSERT_NE(top.SpawnedView(), nullptr);
  ASSERT_NE(bottom.SpawnedView(), nullptr);
  EXPECT_EQ(top.SpawnedView()->id, "Three");
  EXPECT_EQ(top.SpawnedView()->Spots().size(), 3u);
  // Tooth 11 keeps the pattern unturned, while tooth 41 has it turned by 180 degrees about the z
  // axis, so it stays in the plane of the face.
  EXPECT_NEAR(engine::Angle(top.SpawnedView()->transform().LocalRotation(), engine::Identity()), 0, 1e-3f);
  EXPECT_NEAR(
      engine::Angle(bottom.SpawnedView()->transform().LocalRotation(), engine::AngleAxis(180, engine::vec3::forward)),
      0, 1e-3f);
  EXPECT_TRUE(Spot(top, 0).IsMarkerShown());
  EXPECT_EQ(top.gemCanvasTransform->gameObject().GetComponent<engine::Renderer>()->SharedMaterial(),
            SkinChoice::DefaultToothMaterial())
      << "the surface wears the gold of no chosen skin";
}

TEST_F(EngravingTest, ASpotKeepsTheBestScoreOfEveryGemAndHidesItsMarkerOncePerfect) {
  Engraving& engraving = AddTooth(11, "Three");
  Arm();
  GemSpot& spot = Spot(engraving, 1);
  // The default distances give 0.5 here, as in the score table. The gem is still 0.7 away from the
  // neighbour at x = 1, beyond the maximum of 0.5.
  PlaceNear(spot, {0.3f, 0, 0});
  EXPECT_NEAR(spot.GetCurrentSpotAccuracy(), 0.5f, 1e-5f);
  // Within the perfect distance the score is exactly 1, so it can be compared without a tolerance.
  PlaceNear(spot, {0, 0.05f, 0});
  EXPECT_EQ(spot.GetCurrentSpotAccuracy(), 1);
  EXPECT_FALSE(spot.IsMarkerShown());
  // Alone this gem would score (0.5 - 0.45) / 0.4 = 0.125, so a spot that kept its latest score
  // would drop here.
  PlaceNear(spot, {0.45f, 0, 0});
  EXPECT_EQ(spot.GetCurrentSpotAccuracy(), 1) << "a later, worse gem never lowers it";
  EXPECT_EQ(Spot(engraving, 0).GetCurrentSpotAccuracy(), 0) << "the neighbours, a unit away, score nothing";
  EXPECT_EQ(Spot(engraving, 2).GetCurrentSpotAccuracy(), 0);
}

TEST_F(EngravingTest, AcceptScoresEachToothByItsWorstSpotFixesEveryOneAndTheStageByTheirMean) {
  Engraving& perfect = AddTooth(11, "Three");
  Engraving& half = AddTooth(21, "Three");
  Arm();
  for (std::size_t i = 0; i < 3; ++i) PlaceNear(Spot(perfect, i), {0, 0, 0});
  PlaceNear(Spot(half, 0), {0, 0, 0});
  PlaceNear(Spot(half, 1), {0, 0, 0});
  // The spots of this tooth now hold 1, 1 and 0.5, and the lowest of them is the tooth's score. An
  // average would give 0.83.
  PlaceNear(Spot(half, 2), {0.3f, 0, 0});
  EngravingButtonAccept::EngravingAcceptRequested.Raise();
  EXPECT_THAT(scores, ::testing::ElementsAre(1, ::testing::FloatNear(0.5f, 1e-5f)));
  EXPECT_TRUE(perfect.IsFixed() && half.IsFixed());
  EXPECT_FALSE(teeth[0]->CheckIfAffectedByIssue(Issue::Engravings));
  EXPECT_FALSE(Spot(half, 2).IsMarkerShown()) << "Accept hides what markers were left";
  // Both teeth are fixed by now, so a second Accept must not add their scores to the stage's mean
  // again.
  EngravingButtonAccept::EngravingAcceptRequested.Raise();
  EXPECT_EQ(scores.size(), 2u) << "a fixed tooth is scored once";

  // The first argument is the stage being entered and the second the one being left. Leaving
  // Engravings publishes the mean, (1 + 0.5) / 2 = 0.75.
  TeethController::CleaningStageChanged.Raise(Issue::ShapeChange, Issue::Engravings, 1);
  EXPECT_THAT(totals, ::testing::ElementsAre(::testing::FloatNear(0.75f, 1e-5f)));
  // The mean stays readable after it is published. The fallback of -1 makes a missing value fail
  // the comparison instead of reading an empty optional.
  EXPECT_NEAR(controller->StageAccuracy().value_or(-1), 0.75f, 1e-5f);
  // Leaving another stage publishes nothing, and neither does leaving Engravings again, as no
  // scores are waiting.
  TeethController::CleaningStageChanged.Raise(Issue::None, Issue::ShapeChange, 0);
  TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Engravings, 0);
  EXPECT_EQ(totals.size(), 1u) << "the scores went with the first publication";
}

TEST_F(EngravingTest, AToothWithAMissedSpotScoresZeroAndAPatternWithoutSpotsScoresZero) {
  Engraving& missed = AddTooth(11, "Three");
  Engraving& bare = AddTooth(21, "Bare");
  Arm();
  PlaceNear(Spot(missed, 0), {0, 0, 0});
  PlaceNear(Spot(missed, 1), {0, 0, 0});
  // The first tooth has spots at 1, 1 and 0, so its lowest is 0. The bare one has no lowest spot
  // at all and must still come out as 0 and be fixed.
  EngravingButtonAccept::EngravingAcceptRequested.Raise();
  EXPECT_EQ(scores, (std::vector<float>{0, 0}));
  EXPECT_TRUE(bare.IsFixed());
}

TEST_F(EngravingTest, AnArgumentNamingNoPatternShowsNoneAndAcceptStillFixesTheToothUnscored) {
  // Captures from before the tooth is built, so the message is caught whichever step of the set-up
  // logs it.
  engine::LogCapture log;
  Engraving& unnamed = AddTooth(11, "Nope");
  Engraving& named = AddTooth(21, "Three");
  Arm();
  EXPECT_EQ(unnamed.SpawnedView(), nullptr);
  EXPECT_TRUE(log.Contains("tooth 11 names no engraving pattern (\"Nope\")")) << log.Text();
  // Accept must fix the tooth without a pattern too, or the issue would stay on it. It adds no
  // score, so it does not pull down the stage's mean.
  EngravingButtonAccept::EngravingAcceptRequested.Raise();
  EXPECT_TRUE(unnamed.IsFixed());
  EXPECT_FALSE(teeth[0]->CheckIfAffectedByIssue(Issue::Engravings));
  EXPECT_EQ(scores.size(), 1u) << "only the tooth with a pattern is scored";
  EXPECT_TRUE(named.IsFixed());
}

TEST_F(EngravingTest, LeavingTheStageUnscoredOrANewStageRequestPublishesNothing) {
  AddTooth(11, "Three");
  Arm();
  TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Engravings, 0);  // a skip: no Accept
  EXPECT_TRUE(totals.empty());

  // No gem was set, so this is a score of 0, but it is a score waiting to be published. The stage
  // request has to drop it before the stage is left.
  EngravingButtonAccept::EngravingAcceptRequested.Raise();
  ASSERT_EQ(scores.size(), 1u);
  const StageConfig stage;
  StagesController::RequestStageSpawn.Raise(2, stage);
  TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Engravings, 0);
  EXPECT_TRUE(totals.empty()) << "the ended stage's scores do not reach the next";
  EXPECT_FALSE(controller->StageAccuracy().has_value());
}

// The engraver's ray, held still in front of a tooth's face, then moved along it.
class EngraverRayTest : public EngravingTest {
 protected:
  EngraverRayTest() {
    engine::GameObject& ray = runtime.CreateObject("Ray");
    raycaster = &ray.AddComponent<EngravingToolRaycaster>();
  }
  // Takes x in the gem canvas's own space, finds that point on the front face and puts the ray's
  // origin 0.2 in front of it. The ray looks along +z by default, so it starts outside the crown
  // and meets the face.
  void AimAt(const Engraving& engraving, float x) {
    const Vector3 face = engraving.gemCanvasTransform->TransformPoint({x, 0, -kCrown.z * 0.5f});
    raycaster->transform().SetPosition(face + Vector3(0, 0, -0.2f));
  }
  EngravingToolRaycaster* raycaster = nullptr;
};

TEST_F(EngraverRayTest, HeldStillTheToolSetsOneGemAndTheNextWaitsForFreeSurfaceAndTheDelay) {
  Engraving& engraving = AddTooth(11, "Three");
  Arm();
  // Ten frames on target without the tool held show that aiming alone sets no gem.
  AimAt(engraving, 0);
  Step(10);
  EXPECT_EQ(Gems(engraving), 0) << "nothing while the tool is not held";
  ToolsController::Activated.Raise(true);
  Step();
  ASSERT_EQ(Gems(engraving), 1);
  // One second is five times the delay, so what holds back a second gem is the first one in the
  // ray's way.
  Step(64);
  EXPECT_EQ(Gems(engraving), 1) << "the ray meets the gem it set";
  // The crown reaches to x = 0.15, so 0.1 is still on the face but clear of the gem at 0.
  AimAt(engraving, 0.1f);
  Step();
  EXPECT_EQ(Gems(engraving), 2) << "free surface, and the delay long gone";
  AimAt(engraving, -0.1f);
  // The cast cuts 9.6 to 9 frames, or 0.14 s since the last gem, which is short of the delay. The
  // 6 frames further down bring it to 15 frames, or 0.23 s, and the waiting gem is set.
  Step(static_cast<int>(0.15f / kFrame));
  EXPECT_EQ(Gems(engraving), 2) << "at most one gem every 0.2 s";
  Step(static_cast<int>(0.1f / kFrame));
  EXPECT_EQ(Gems(engraving), 3);
  engine::Transform& gem = *engraving.gemCanvasTransform->GetChild(0);
  EXPECT_NEAR(gem.Position().z, engraving.gemCanvasTransform->TransformPoint({0, 0, -kCrown.z * 0.5f}).z, 1e-4f)
      << "the gem sits where the ray met the face";
  // Forward is -z here, back towards where the ray came from.
  EXPECT_NEAR(engine::Angle(gem.Forward(), -engine::vec3::forward), 0, 0.1f) << "and faces out of it";
}

TEST_F(EngraverRayTest, ResetTakesEveryGemOffEveryToothAndZeroesEverySpot) {
  Engraving& first = AddTooth(11, "Three");
  Engraving& second = AddTooth(21, "Three");
  Arm();
  ToolsController::Activated.Raise(true);
  AimAt(first, 0);
  Step();
  AimAt(second, 0);
  // 16 frames are 0.25 s, enough for the delay left by the first tooth's gem to run out. The
  // second gem then blocks the ray, so the count stays at 1.
  Step(static_cast<int>(0.25f / kFrame));
  // The tool is let go before the reset, otherwise the ray, still aimed at the second tooth, could
  // set a new gem on the cleared surface in the next frame.
  ToolsController::Activated.Raise(false);
  ASSERT_EQ(Gems(first), 1);
  ASSERT_EQ(Gems(second), 1);
  // The ray hit the middle of the face, where the pattern's second spot lies. A spot normally
  // keeps its best score, so the reset is what brings it back to 0.
  ASSERT_EQ(Spot(first, 1).GetCurrentSpotAccuracy(), 1);
  EngravingButtonReset::EngravingResetRequested.Raise();
  Step();
  EXPECT_EQ(Gems(first), 0);
  EXPECT_EQ(Gems(second), 0);
  EXPECT_EQ(Spot(first, 1).GetCurrentSpotAccuracy(), 0);
  EXPECT_TRUE(Spot(first, 1).IsMarkerShown());
}

TEST(GemRotationTest, AGemFacesAlongTheSurfaceNormalEvenOnAFaceLookingStraightUpOrDown) {
  // Straight up and straight down are the hard cases: a look rotation built with the same up axis
  // has a zero cross product there, which would give values that are not finite.
  for (const Vector3& normal : {Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, -1, 0),
                                engine::Normalized({0.3f, 0.2f, -1})}) {
    const engine::Quaternion rotation = GemRotationOn(normal);
    const Vector3 forward = rotation * engine::vec3::forward;
    EXPECT_TRUE(std::isfinite(forward.x) && std::isfinite(forward.y) && std::isfinite(forward.z));
    EXPECT_NEAR(engine::Distance(forward, normal), 0, 1e-4f) << normal.x << " " << normal.y << " " << normal.z;
  }
}

// The buttons as the gameplay canvas carries them.
class EngravingButtonsTest : public EngravingTest {
 protected:
  // Builds the panel on a canvas of its own and looks up both buttons below it. No tooth is
  // needed, since the tests drive the panel through channels alone.
  EngravingButtonsTest() {
    engine::GameObject& canvas = engine::ui::CreateCanvas(runtime, "Gameplay");
    panel = &content::BuildEngravingButtons(runtime, canvas);
    accept = panel->GetComponentInChildren<EngravingButtonAccept>();
    reset = panel->GetComponentInChildren<EngravingButtonReset>();
  }
  float X(const engine::Component& button) const {
    return button.gameObject().GetComponent<engine::ui::RectTransform>()->AnchoredPosition().x;
  }
  engine::GameObject* panel = nullptr;
  EngravingButtonAccept* accept = nullptr;
  EngravingButtonReset* reset = nullptr;
};

TEST_F(EngravingButtonsTest, TheButtonsSlideInWithTheFirstGemAndThePanelTakesTouchesOnlyInTheEngravingStage) {
  auto* group = panel->GetComponent<engine::ui::CanvasGroup>();
  EXPECT_FALSE(group->Interactable());
  TeethController::CleaningStageChanged.Raise(Issue::Engravings, Issue::Plaque, 1);
  EXPECT_TRUE(group->Interactable());
  EXPECT_TRUE(group->BlocksRaycasts());
  // 180 frames are about 2.8 s, ample time for the fade to finish. Accept staying at 125 shows
  // that entering the stage does not move the buttons by itself.
  Step(180);
  EXPECT_NEAR(group->Alpha(), 1, 1e-3f);
  EXPECT_FLOAT_EQ(X(*accept), 125) << "still out of sight: no gem yet";

  engine::GameObject& gem = runtime.CreateObject("Gem");
  EngravingToolRaycaster::GemPlaced.Raise(gem.transform());
  Step(180);
  // The two buttons mirror each other: Accept moves from 125 to -125, while Reset ends at 125.
  EXPECT_NEAR(X(*accept), -125, 0.1f) << "Accept comes in from the right";
  EXPECT_NEAR(X(*reset), 125, 0.1f) << "Reset from the left";

  int accepted = 0;
  // Declared after the counter it captures by reference, so it is released before the counter
  // goes.
  engine::Subscription heard = EngravingButtonAccept::EngravingAcceptRequested.Subscribe([&accepted] { ++accepted; });
  EXPECT_TRUE(accept->gameObject().GetComponent<engine::ui::Button>()->Click());
  EXPECT_EQ(accepted, 1);

  TeethController::CleaningStageChanged.Raise(Issue::ShapeChange, Issue::Engravings, 1);
  // Checked without a frame in between: touches stop at once when the stage is left, while the
  // slide and the fade take their time.
  EXPECT_FALSE(group->Interactable());
  const StageConfig stage;
  StagesController::RequestStageSpawn.Raise(3, stage);
  Step(180);
  EXPECT_NEAR(X(*accept), 125, 0.1f) << "hidden again for the next stage";
  EXPECT_NEAR(group->Alpha(), 0, 1e-3f);
}

// Every pattern the game ships has spots, builds a view of its own id, keeps its spots farther
// apart than a gem scores (on the smaller bottom teeth too) and is named by the shipped tuning.
TEST(EngravingContentTest, EveryShippedPatternIsWellFormedAndNamedByTheShippedTuning) {
  AssetLoader loader;
  const EngravingConfig shipped = loader.Load<EngravingConfig>("engraving/engraving_config");
  engine::Runtime runtime;
  runtime.container().BindInstance(std::make_shared<EngravingConfig>(shipped));
  content::RegisterEngravingTemplates(runtime);
  constexpr float kBottomScale = 0.85f;
  // Equal counts, together with the lookup of each pattern below, also catch entries in the tuning
  // that belong to no pattern.
  ASSERT_EQ(shipped._engravingViews.size(), content::EngravingPatterns().size());
  for (const content::EngravingPattern& pattern : content::EngravingPatterns()) {
    const EngravingViewEntry* entry = shipped.GetView(pattern.id);
    ASSERT_NE(entry, nullptr) << pattern.id;
    EXPECT_EQ(entry->view, pattern.templateName);
    engine::GameObject& copy = runtime.Instantiate(entry->view);
    auto* view = copy.GetComponent<EngravingView>();
    ASSERT_NE(view, nullptr) << pattern.id;
    EXPECT_EQ(view->id, pattern.id);
    EXPECT_EQ(view->Spots().size(), pattern.spots.size());
    EXPECT_FALSE(pattern.spots.empty()) << pattern.id;
    // Compares each pair once. Were the maximum 0.5, two spots would have to be more than 0.5 /
    // 0.85, about 0.59, apart; closer than that, one gem could score on both.
    for (std::size_t a = 0; a < pattern.spots.size(); ++a)
      for (std::size_t b = a + 1; b < pattern.spots.size(); ++b)
        EXPECT_GT(glm::length(pattern.spots[a] - pattern.spots[b]) * kBottomScale, shipped.gemMaximumDistance)
            << pattern.id << " spots " << a << " and " << b;
  }
}

}  // namespace
}  // namespace game
