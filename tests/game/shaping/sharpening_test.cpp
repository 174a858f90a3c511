// Shaping a tooth: wear of excess and proper pieces, the leftover that finishes the tooth, the
// island test and its cascade, the blink of the excess, and the content's lumps (world scale 1,
// every piece supported, one knock-off bringing down only a few).
#include "game/issues/shaping/sharpening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/base/config_reader.h"
#include "game/config/sharpening_config.h"
#include "game/content/shaping_content.h"
#include "game/issue_fixture.h"
#include "game/issues/shaping/sharpening_blinking_material_controller.h"
#include "game/issues/shaping/sharpening_fragment.h"
#include "game/teeth/teeth_controller.h"

namespace game {
namespace {

using engine::Vector3;
using Issue = ToothIssueDefinition;

class SharpeningTest : public testing::IssueFixture {
 protected:
  SharpeningTest() {
    runtime.container().BindInstance(config);
    subscriptions += Sharpening::Removed.Subscribe([this] { ++sharpened; });
    subscriptions += SharpeningFragment::Removed.Subscribe([this](bool excess) { (excess ? excessOff : properOff)++; });
    subscriptions += Tooth::IssueFixed.Subscribe([this](Tooth&, Issue issue) { fixed += issue == Issue::ShapeChange; });
  }

  // A tooth carrying ShapeChange with pieces of `radius` at the given places, and `anchors` plain
  // colliders (no piece) at the origin, which hold every piece within reach up.
  Sharpening& Build(const std::vector<Vector3>& excess, const std::vector<Vector3>& proper, float radius,
                    int anchors = 0) {
    runtime.Build([&](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
      engine::GameObject& object = rt.CreateObject("Tooth");
      tooth = &object.AddComponent<Tooth>();
      engine::GameObject& view = rt.CreateObject("ShapeChange", &object.transform());
      sharpening = &view.AddComponent<Sharpening>();
      for (const Vector3& at : excess) sharpening->toBePeeledFragments.push_back(&Piece(rt, view, at, radius));
      for (const Vector3& at : proper) sharpening->toStayFragments.push_back(&Piece(rt, view, at, radius));
      for (int i = 0; i < anchors; ++i)
        rt.CreateObject("Anchor", &view.transform()).AddComponent<engine::SphereCollider>(radius);
      return object;
    });
    tooth->AddIssue(Issue::ShapeChange, "");
    Step();
    return *sharpening;
  }
  SharpeningFragment& Piece(engine::Runtime& rt, engine::GameObject& view, const Vector3& at, float radius) {
    engine::GameObject& object = rt.CreateObject("Piece", &view.transform());
    object.SetLayer(engine::Layers::kFragments);
    object.transform().SetLocalPosition(at);
    object.AddComponent<engine::MeshRenderer>(engine::meshes::Sphere(radius), enamel);
    object.AddComponent<engine::SphereCollider>(radius);
    object.AddComponent<engine::Rigidbody>();
    return object.AddComponent<SharpeningFragment>();
  }
  static std::vector<Vector3> Row(int count, float spacing, float y = 0) {
    std::vector<Vector3> row;
    for (int i = 0; i < count; ++i) row.push_back({spacing * static_cast<float>(i), y, 0});
    return row;
  }
  void Arm() { tooth->MarkIssueAsReadyToClean(Issue::ShapeChange); }

  std::shared_ptr<SharpeningConfig> config = std::make_shared<SharpeningConfig>();
  engine::Subscriptions subscriptions;
  Tooth* tooth = nullptr;
  Sharpening* sharpening = nullptr;
  int sharpened = 0, excessOff = 0, properOff = 0, fixed = 0;
};

TEST_F(SharpeningTest, ExcessGivesWayAtOnceAndProperEnamelResistsWithAHalvedCollider) {
  // Far apart, each held up by the anchors so that only wear brings them down.
  Build({{0, 0, 0}}, {{0.5f, 0, 0}}, 0.02f, 12);
  SharpeningFragment& excess = *sharpening->toBePeeledFragments[0];
  SharpeningFragment& proper = *sharpening->toStayFragments[0];
  auto& properCollider = *proper.gameObject().GetComponent<engine::SphereCollider>();
  TouchAt({0, 0, 0});
  Step(10);
  EXPECT_FALSE(excess.IsPeeledOff()) << "contact before arming does nothing";

  Arm();
  EXPECT_FLOAT_EQ(properCollider.Radius(), 0.01f) << "proper pieces are harder to hit";
  Step(4);  // the touch goes on: 0.08 s of wear
  EXPECT_FALSE(excess.IsPeeledOff());
  Step(1);  // 0.1 s
  EXPECT_TRUE(excess.IsPeeledOff());
  EXPECT_EQ(excessOff, 1);

  TouchAt({0.5f, 0, 0});
  Step(25);  // the start of the touch, then 0.48 s
  EXPECT_FALSE(proper.IsPeeledOff());
  Step(2);
  EXPECT_TRUE(proper.IsPeeledOff());
  EXPECT_EQ(properOff, 1) << "reported as proper: the client frowns";
  EXPECT_EQ(excessOff, 1) << "and the excess count is untouched";
}

TEST_F(SharpeningTest, TheToothIsDoneOnceNoMoreThanTheAcceptedLeftoverIsOn) {
  // Twenty pieces all within reach of each other and of five anchors: none falls by itself.
  Build(Row(20, 0.01f), {}, 0.2f, 5);
  Arm();
  for (int i = 0; i < 14; ++i) sharpening->toBePeeledFragments[static_cast<std::size_t>(i)]->PeelOff();
  EXPECT_EQ(sharpened, 0);
  EXPECT_EQ(sharpening->ExcessLeft(), 6);
  sharpening->toBePeeledFragments[14]->PeelOff();
  EXPECT_EQ(sharpened, 1);
  EXPECT_EQ(fixed, 1);
  EXPECT_EQ(sharpening->ExcessLeft(), 0) << "the accepted leftover flies off with the finish";
  EXPECT_EQ(excessOff, 20);
  Step(3);
  EXPECT_EQ(sharpened, 1);
}

TEST_F(SharpeningTest, LooseExcessFallsAtTheNextReportAndCanBringDownMore) {
  // A lone piece far off, and a chain that holds only while its anchors do.
  std::vector<Vector3> excess = Row(3, 0.01f);
  excess.push_back({3, 0, 0});
  Build(excess, {{0, 0.3f, 0}}, 0.2f, 8);
  Arm();
  config->acceptedLeftoverFragmentsAmount = 0;
  SharpeningFragment& lone = *sharpening->toBePeeledFragments[3];
  EXPECT_FALSE(lone.IsPeeledOff()) << "nothing is judged before a report";
  sharpening->toBePeeledFragments[0]->PeelOff();
  EXPECT_TRUE(lone.IsPeeledOff()) << "no support within reach";
  // The other two see each other and the eight anchors (9 each), and fall too: the cascade.
  EXPECT_EQ(sharpening->ExcessLeft(), 0);
  EXPECT_FALSE(sharpening->toStayFragments[0]->IsPeeledOff()) << "proper pieces only come off by wear";
  EXPECT_EQ(sharpened, 1);
}

TEST_F(SharpeningTest, TheExcessOfEveryShapingToothBlinksInStepOnceTheStageBegins) {
  config->fragmentBlinkingMaterial = engine::MakeLitMaterial("Blink", engine::Color::White());
  config->materialBlinkColor1 = engine::Color(1, 1, 1, 1);
  config->materialBlinkColor2 = engine::Color(1, 0.5f, 0, 1);
  auto& blink = runtime.CreateObject("Blink").AddComponent<SharpeningBlinkingMaterialController>();
  Build(Row(2, 0.5f), {{0, 0.5f, 0}}, 0.02f, 12);
  const auto properLook =
      sharpening->toStayFragments[0]->gameObject().GetComponent<engine::MeshRenderer>()->SharedMaterial();

  TeethController::CleaningStageChanged.Raise(Issue::Plaque, Issue::None, 1);
  EXPECT_NE(sharpening->toBePeeledFragments[0]->gameObject().GetComponent<engine::MeshRenderer>()->SharedMaterial(),
            blink.MaterialInstance());
  TeethController::CleaningStageChanged.Raise(Issue::ShapeChange, Issue::Plaque, 1);
  for (SharpeningFragment* piece : sharpening->toBePeeledFragments)
    EXPECT_EQ(piece->gameObject().GetComponent<engine::MeshRenderer>()->SharedMaterial(), blink.MaterialInstance());
  EXPECT_EQ(sharpening->toStayFragments[0]->gameObject().GetComponent<engine::MeshRenderer>()->SharedMaterial(),
            properLook);
  EXPECT_NE(blink.MaterialInstance(), config->fragmentBlinkingMaterial) << "its own copy of the template";

  float least = 1, most = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    least = std::min(least, blink.MaterialInstance()->color().g);
    most = std::max(most, blink.MaterialInstance()->color().g);
  }
  EXPECT_LT(least, 0.55f);
  EXPECT_GT(most, 0.95f);
}

class ShapingContentTest : public SharpeningTest {
 protected:
  // A tooth scaled as a bottom tooth is, its shaping laid by the content.
  Sharpening& BuildContent(const Vector3& at = {0, 0, 0}) {
    engine::GameObject& object = runtime.CreateObject("Tooth");
    object.transform().SetPosition(at);
    object.transform().SetLocalScale(Vector3(0.86f));
    tooth = &object.AddComponent<Tooth>();
    engine::GameObject& view = runtime.CreateObject("ShapeChange", &object.transform());
    sharpening = &content::BuildShaping(runtime, view, {crown, enamel, {0.23f, 0.3f, 0.2f}});
    tooth->AddIssue(Issue::ShapeChange, "");
    Step();
    return *sharpening;
  }
};

TEST_F(ShapingContentTest, PiecesAreLaidAtWorldScaleOneAndEveryExcessPieceIsHeldUp) {
  BuildContent();
  ASSERT_GE(sharpening->toBePeeledFragments.size(), 30u);
  EXPECT_GT(sharpening->ExcessLeft(), config->acceptedLeftoverFragmentsAmount) << "there is work to do";
  for (auto* list : {&sharpening->toBePeeledFragments, &sharpening->toStayFragments})
    for (SharpeningFragment* piece : *list) {
      const Vector3 scale = piece->GetTransformCached().LossyScale();
      EXPECT_NEAR(scale.x, 1, 1e-4f);
      EXPECT_NEAR(scale.y, 1, 1e-4f);
      EXPECT_EQ(piece->gameObject().Layer(), engine::Layers::kFragments);
    }
  Arm();
  // A proper piece coming off makes every excess piece face the island test.
  sharpening->toStayFragments.front()->PeelOff();
  EXPECT_EQ(excessOff, 0) << "no authored excess piece is loose";
}

TEST_F(ShapingContentTest, OneKnockOffBringsDownOnlyAFewOfTheLump) {
  const std::size_t pieces = BuildContent().toBePeeledFragments.size();
  // One tooth per piece to knock off, far apart, so each lump is judged alone.
  for (std::size_t i = 0; i < pieces; ++i) {
    excessOff = 0;
    Sharpening& lump = i == 0 ? *sharpening : BuildContent({static_cast<float>(i), 0, 0});
    Arm();
    lump.toBePeeledFragments[i]->PeelOff();
    EXPECT_LE(excessOff, 4) << "knocking off piece " << i;
  }
}

TEST(SharpeningConfig, TheShippedTuningLoadsAndAMissingBlinkIsNamed) {
  engine::SettingsStore store;
  auto binding = engine::SettingsStore::Bind(store);
  AssetLoader loader;
  const auto installer = loader.Load<SharpeningInstaller>(SharpeningInstaller::kAsset);
  ASSERT_NE(installer.config, nullptr);
  EXPECT_NE(installer.config->fragmentBlinkingMaterial, nullptr);
  EXPECT_NE(installer.config->materialBlinkColor1, installer.config->materialBlinkColor2) << "a blink must show";
  try {
    loader.Read<SharpeningConfig>(nlohmann::json::parse(R"({"blinkingFrequency": 3})"), "shaping/bad.json");
    ADD_FAILURE() << "a tuning without a blinking material was accepted";
  } catch (const ConfigError& error) {
    EXPECT_NE(std::string(error.what()).find("fragmentBlinkingMaterial"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace game
