/*
 * Drives a grill through real physics frames and checks which pieces get sprayed, what is
 * announced and how the tooth looks afterwards. BuildGrill makes the tooth, crown and pieces and
 * runs the first frame, Arm marks the issue as ready to clean, and Spray holds a trigger over one
 * piece and lifts it again. The order matters, because touches before Arm leave the pieces alone.
 * The fixture's subscriptions record the announcements in one list, so tests can compare their
 * sequence as well as their number. The last test instead checks the pieces of the teeth template.
 */
#include "game/issues/grills/golden_grills.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/runtime.h"
#include "game/config/golden_grills_config.h"
#include "game/content/grills_content.h"
#include "game/content/teeth_content.h"
#include "game/economy/skins_controller.h"
#include "game/issues/grills/golden_grills_fragment.h"
#include "game/issues/skin_choice.h"
#include "game/teeth/tooth.h"

namespace game {
namespace {

using engine::Vector3;
using Issue = ToothIssueDefinition;

constexpr float kFrame = 0.02f;  // one frame, one physics step

// A tooth with a healthy crown and a grill of small pieces in a row along x, a tool's width apart,
// a capsule trigger standing in for the tool, and a record of the grill's channels in order.
class GoldenGrillsTest : public ::testing::Test {
 protected:
  // The fixed seed keeps any random draws repeatable. The config is bound and the SkinChoice
  // component exists before a test builds its grill.
  GoldenGrillsTest() {
    engine::Random::InitState(5);
    runtime.container().BindInstance(config);
    runtime.CreateObject("Skins").AddComponent<SkinChoice>();
    _subscriptions += GoldenGrills::ProgressChanged.Subscribe([this] { events.emplace_back("progress"); });
    _subscriptions += GoldenGrills::Removed.Subscribe([this] { events.emplace_back("removed"); });
    _subscriptions += GoldenGrillsFragment::Removed.Subscribe([this] { ++sprays; });
    // IssueFixed reports any kind of issue, so only GoldenGrill goes on the list. Sprays are
    // counted apart in sprays, which keeps the list to grill and tooth announcements.
    _subscriptions += Tooth::IssueFixed.Subscribe([this](Tooth&, Issue issue) {
      if (issue == Issue::GoldenGrill) events.emplace_back("fixed");
    });
  }

  // `count` pieces; those listed in `off` start with their collider off.
  GoldenGrills& BuildGrill(int count, const std::vector<int>& off = {}) {
    runtime.Build([&](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
      engine::GameObject& object = rt.CreateObject("Tooth");
      tooth = &object.AddComponent<Tooth>();
      engine::GameObject& healthy = rt.CreateObject("Healthy", &object.transform());
      crown = &rt.CreateObject("Crown", &healthy.transform())
                   .AddComponent<engine::MeshRenderer>(engine::meshes::Box({0.2f, 0.3f, 0.2f}), enamel);
      engine::GameObject& view = rt.CreateObject("GoldenGrill", &object.transform());
      grill = &view.AddComponent<GoldenGrills>();
      for (int i = 0; i < count; ++i) grill->grillFragments.push_back(&Piece(rt, view, i));
      // The grill's view sits in slot 4, the slot the template test below reads, and the healthy
      // crown in slot 0. The slots between are unused here.
      tooth->issueObjects = {&healthy, nullptr, nullptr, nullptr, &view};
      return object;
    });
    // Colliders go off before the first frame because the grill counts its pieces on that frame.
    // Switched off later, they would already be in the count.
    for (const int index : off) Piece(index).GetComponent<engine::Collider>()->SetEnabled(false);
    tooth->AddIssue(Issue::GoldenGrill, "");
    Step();  // the grill's first frame: tint and count
    return *grill;
  }
  engine::GameObject& Piece(int index) const {
    return grill->grillFragments.at(static_cast<std::size_t>(index))->gameObject();
  }
  GoldenGrillsFragment& Fragment(int index) const { return *grill->grillFragments.at(static_cast<std::size_t>(index)); }

  void Arm() { tooth->MarkIssueAsReadyToClean(Issue::GoldenGrill); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Step(kFrame);
  }
  // The tool's capsule over piece `index` for `frames` steps, then lifted.
  void Spray(int index, int frames = 1) {
    // The tool is made on the first Spray and reused, so a test that does not spray has no tool in
    // its scene.
    if (!_tool) {
      engine::GameObject& object = runtime.CreateObject("Tool");
      object.SetLayer(engine::Layers::kTool);
      _tool = &object.AddComponent<engine::CapsuleCollider>(0.02f, 0.04f);
      _tool->SetTrigger(true);
    }
    // Matches the pieces' local x, which works because tooth and view stay at the origin: piece 3
    // is at 0.3. Tool and piece both have radius 0.02, so they meet within 0.04, well short of the
    // 0.1 to the next piece.
    _tool->transform().SetPosition(Vector3(0.1f * static_cast<float>(index), 0, 0));
    _tool->SetEnabled(true);
    Step(frames);
    _tool->SetEnabled(false);
    // One more step with the tool off lets the physics see the contact end. A call therefore runs
    // frames + 1 steps, two by default.
    Step();
  }

  engine::Runtime runtime;
  std::shared_ptr<GoldenGrillsConfig> config = std::make_shared<GoldenGrillsConfig>();
  std::shared_ptr<engine::Material> enamel = engine::MakeLitMaterial("Enamel", engine::Color::White());
  Tooth* tooth = nullptr;
  GoldenGrills* grill = nullptr;
  engine::MeshRenderer* crown = nullptr;
  std::vector<std::string> events;
  int sprays = 0;

 private:
  static GoldenGrillsFragment& Piece(engine::Runtime& rt, engine::GameObject& view, int index) {
    // One mesh serves the pieces of every test, while each piece gets its own material.
    static const std::shared_ptr<engine::Mesh> mesh = engine::meshes::Box({0.03f, 0.03f, 0.01f});
    engine::GameObject& object = rt.CreateObject("Piece", &view.transform());
    object.SetLayer(engine::Layers::kFragments);
    object.transform().SetLocalPosition({0.1f * static_cast<float>(index), 0, 0});
    object.AddComponent<engine::MeshRenderer>(mesh, engine::MakeLitMaterial("Authored", engine::Color::White()));
    object.AddComponent<engine::SphereCollider>(0.02f);
    return object.AddComponent<GoldenGrillsFragment>();
  }

  // Declared after events and sprays, so it is destroyed before the members its handlers write to.
  engine::Subscriptions _subscriptions;
  engine::CapsuleCollider* _tool = nullptr;
};

TEST_F(GoldenGrillsTest, APieceIsSprayedOnOnceByTheFirstTouchOfAnArmedGrillOnly) {
  BuildGrill(3);
  EXPECT_FALSE(Fragment(0).gameObject().GetComponent<engine::MeshRenderer>()->Enabled()) << "pieces start unseen";
  // Five frames of contact, the same as after arming below, so the only difference between the two
  // sprays is Arm.
  Spray(0, 5);
  EXPECT_FALSE(Fragment(0).IsPeeledOff()) << "the grill's stage has not reached the tooth";

  Arm();
  Spray(0, 5);
  EXPECT_TRUE(Fragment(0).IsPeeledOff());
  EXPECT_EQ(sprays, 1) << "staying inside one piece sprays it once";
  EXPECT_EQ(grill->DecaysPeeled(), 1);
  auto* renderer = Fragment(0).gameObject().GetComponent<engine::MeshRenderer>();
  EXPECT_TRUE(renderer->Enabled());
  EXPECT_EQ(renderer->SharedMaterial(), SkinChoice::DefaultToothMaterial()) << "gold until a skin is chosen";
}

TEST_F(GoldenGrillsTest, ASprayedPieceComesFromBehindTinyAndTurnedAndSettlesInItsPlace) {
  BuildGrill(2);
  Arm();
  // A copy, taken before the spray moves the piece. The reference taken below follows the live
  // transform instead.
  const Vector3 place = Fragment(1).GetTransformCached().LocalPosition();
  Spray(1);
  const engine::Transform& piece = Fragment(1).GetTransformCached();
  // Two frames of the fly-in have already run inside Spray, so this and the scale check use loose
  // bounds instead of exact start values.
  EXPECT_LT(piece.LocalPosition().z, place.z - 0.5f) << "it starts back along its parent's z";
  EXPECT_LT(piece.LocalScale().x, 0.2f);
  // 150 steps of 0.02 s give the piece three seconds to settle.
  Step(150);
  EXPECT_NEAR(engine::Distance(piece.LocalPosition(), place), 0, 1e-3f);
  EXPECT_NEAR(piece.LocalScale().x, 1, 1e-3f);
  EXPECT_NEAR(engine::Angle(piece.LocalRotation(), engine::Identity()), 0, 0.5f);
}

TEST_F(GoldenGrillsTest, TheShareSpraysTheRestAndTheGrillIsAnnouncedBeforeItsToothIsFixed) {
  BuildGrill(10);
  Arm();
  for (int i = 0; i < 9; ++i) Spray(i);
  EXPECT_EQ(sprays, 10) << "the 9th of 10 sprays the 10th as well";
  // Sprays 1 to 8 each announce progress. The 9th completes the grill, so neither it nor the 10th
  // piece it brings along adds a "progress" entry; "removed" and "fixed" follow instead.
  std::vector<std::string> expected(8, "progress");
  expected.insert(expected.end(), {"removed", "fixed"});
  EXPECT_EQ(events, expected) << "the gold is counted before a last fix can end the stage";
  EXPECT_TRUE(grill->IsCleaned());
  EXPECT_FALSE(tooth->CheckIfAffectedByIssue(Issue::GoldenGrill));
}

TEST_F(GoldenGrillsTest, HalfASecondAfterTheFixTheToothIsPaintedInTheSkinOfTheBuildAndThePiecesGo) {
  BuildGrill(4, {3});
  EXPECT_EQ(grill->DecaysToPeel(), 3) << "a piece already off is not counted";
  EXPECT_EQ(crown->GetMaterial()->color(), config->blinkWhiteColor) << "the tooth waits tinted white";
  // Taken before the new skin is selected. The crown must end up in this material while the pieces
  // take the later one, so the two must not be read at the same moment.
  const auto atBuild = SkinChoice::ToothMaterial();
  const auto later = engine::MakeLitMaterial("Pearl", engine::Color::Hex("#f4f0ff"));
  SkinsController::ToothSkinSelected.Raise(2, later);
  Arm();
  Step(10);
  EXPECT_NE(crown->GetMaterial()->color(), config->blinkWhiteColor) << "an armed tooth blinks toward blue";
  for (int i = 0; i < 3; ++i) Spray(i);
  ASSERT_TRUE(grill->IsCleaned());
  EXPECT_EQ(Fragment(0).gameObject().GetComponent<engine::MeshRenderer>()->SharedMaterial(), later)
      << "pieces take the skin chosen when they are sprayed";
  EXPECT_EQ(sprays, 3) << "the uncounted piece is never sprayed";
  // 0.5 / 0.02 is 25 frames, and the two extra absorb rounding and the frame on which the delay
  // runs out.
  Step(static_cast<int>(0.5f / kFrame) + 2);
  EXPECT_TRUE(grill->IsReplaced());
  EXPECT_EQ(crown->SharedMaterial(), atBuild);
  // Piece 3 is checked too: it was not counted or sprayed and must stay unseen.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Fragment(i).gameObject().GetComponent<engine::MeshRenderer>()->Enabled());
}

TEST_F(GoldenGrillsTest, AGrillWithNoPieceToSprayIsFixedWhenArmedWithAWarning) {
  engine::LogCapture log;
  BuildGrill(2, {0, 1});
  // Zero pieces to spray does not finish the grill on its first frame. It waits for Arm, which
  // then finishes it within the call, with no Step needed.
  EXPECT_TRUE(events.empty());
  Arm();
  EXPECT_EQ(events, (std::vector<std::string>{"removed", "fixed"}));
  EXPECT_TRUE(log.Contains("GoldenGrills::Finish:: GoldenGrill has no piece to spray")) << log.Text();
}

// Every tooth of the teeth template gets pieces (a grill without any could never be fixed), and
// its view is turned a half turn about y so that a piece's fly-in, back along its parent's z,
// comes from behind the tooth (the tooth's +z, away from the camera).
TEST(GrillViewTest, EveryToothOfTheTemplateGetsPiecesThatFlyInFromBehindIt) {
  engine::Runtime runtime;
  runtime.container().BindInstance(std::make_shared<GoldenGrillsConfig>());
  content::RegisterTeethTemplate(runtime);
  engine::GameObject& teeth = runtime.Instantiate(content::kTeethTemplate);
  for (Tooth* tooth : teeth.GetComponentsInChildren<Tooth>(true)) {
    // Out of the template's root, as a stage mounts its teeth, and showing its grill.
    tooth->transform().SetParent(nullptr);
    tooth->issueObjects.at(4)->SetActive(true);
    auto* grill = tooth->issueObjects[4]->GetComponent<GoldenGrills>();
    // Fatal checks, because the lines below dereference the grill and its first piece.
    ASSERT_NE(grill, nullptr);
    ASSERT_FALSE(grill->grillFragments.empty()) << tooth->toothId;
    GoldenGrillsFragment& piece = *grill->grillFragments.front();
    // Measured in the tooth's own space, so where the tooth stands and how it is turned in the
    // template do not affect the signs.
    const Vector3 before = tooth->transform().InverseTransformPoint(piece.GetTransformCached().Position());
    EXPECT_LT(before.z, 0) << tooth->toothId << ": the first piece covers the face the camera sees";
    // Called directly, without arming or touching, and no frame runs before the next measurement,
    // so that one sees the start of the fly-in.
    piece.SprayIn();
    const Vector3 after = tooth->transform().InverseTransformPoint(piece.GetTransformCached().Position());
    EXPECT_GT(after.z, before.z + 0.5f) << tooth->toothId;
  }
}

}  // namespace
}  // namespace game
