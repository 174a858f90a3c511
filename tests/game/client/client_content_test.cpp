// The built-in templates hold what the game's mechanics rely on: the teeth on the tools' arcs with
// a view per issue kind, faces with jaw pivots and three material slots, bodies whose reactions
// visibly move them, copies that share their meshes, and assets that name only teeth and templates
// that exist.
#include "game/content/client_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "game/base/config_reader.h"
#include "game/client/client_view.h"
#include "game/client/face.h"
#include "game/config/faces_config.h"
#include "game/config/teeth_config.h"
#include "game/content/teeth_content.h"
#include "game/issues/plaque/decay.h"
#include "game/teeth/teeth.h"
#include "game/teeth/tooth.h"

namespace game {
namespace {

// Builds the registered teeth, face and body templates in a bare runtime and checks the objects
// that come out. The constructor binds a default FacesConfig and then registers the teeth and
// client templates, so a test can instantiate by name at once. The runtime is not stepped here: an
// animator that needs time is advanced by hand. The log's echo is a global switch, so it goes off
// for the length of a test and the destructor turns it back on for the tests that follow.
class ContentTest : public ::testing::Test {
 protected:
  ContentTest() {
    engine::Log::SetEcho(false);
    runtime.container().BindInstance(std::make_shared<FacesConfig>());
    content::RegisterTeethTemplate(runtime);
    content::RegisterClientTemplates(runtime);
  }
  ~ContentTest() override { engine::Log::SetEcho(true); }
  engine::Runtime runtime;
};

TEST_F(ContentTest, TeethSitOnTheToolsArcsWithAViewPerKind) {
  engine::GameObject& root = runtime.Instantiate(content::kTeethTemplate);
  const Teeth& teeth = *root.GetComponent<Teeth>();
  std::set<int> ids;
  for (const Tooth* tooth : root.GetComponentsInChildren<Tooth>(true)) {
    ids.insert(tooth->toothId);
    const int halfJaw = tooth->toothId / 10;
    // The tens digit of a tooth's id picks its half-jaw, counted from 1 in the order of this
    // array: tooth 23 gives 2, so index 1, topLeft. Reordering the array breaks the match with the
    // ids.
    const engine::Transform* quadrant[] = {teeth.topRight, teeth.topLeft, teeth.botLeft, teeth.botRight};
    EXPECT_EQ(tooth->transform().Parent(), quadrant[halfJaw - 1]) << tooth->toothId;
    // Asserted rather than expected, because the next check indexes into the list.
    ASSERT_EQ(tooth->issueObjects.size(), 9u) << tooth->toothId;
    EXPECT_NE(tooth->issueObjects[1]->GetComponentInChildren<Decay>(true), nullptr)
        << "plaque view of " << tooth->toothId;

    // The outer face lies where the tool's tip reaches over its jaw, within the tools' swing.
    const engine::Vector3 centre = tooth->transform().Position();
    // A tooth's outer side is its local -Z, so the face point is the centre moved that way by half
    // the depth of the renderer's world bounds.
    const engine::Vector3 outward = tooth->transform().TransformDirection({0, 0, -1});
    const engine::Vector3 face =
        centre +
        outward * (tooth->gameObject().GetComponentInChildren<engine::MeshRenderer>()->WorldBounds().extents.z);
    // Height is left out: the arcs are measured as horizontal distance from the world's vertical
    // axis, and each jaw has its own radius.
    const float reach = std::hypot(face.x, face.z);
    const bool top = tooth->toothId < 30;
    EXPECT_NEAR(reach, top ? content::kTopArchRadius : content::kBotArchRadius, 0.06f) << tooth->toothId;
    // The angle is 0 straight towards -Z and grows to either side, so a face at x 0.5, z -0.5
    // stands at 45 degrees. The absolute value holds both sides to the same limit.
    EXPECT_LE(std::abs(std::atan2(face.x, -face.z)) * engine::mathf::Rad2Deg, content::kArchHalfAngle);
    EXPECT_EQ(centre.y > 0, top) << tooth->toothId;
    // Half-jaws 1 and 4 lie on the player's left.
    EXPECT_EQ(centre.x < 0, halfJaw == 1 || halfJaw == 4) << tooth->toothId;
  }
  const std::vector<int> expected = content::TemplateToothIds();
  EXPECT_EQ(ids, std::set<int>(expected.begin(), expected.end()));
  // Comparing the sets finds missing and extra ids; the fixed count also fails if the template and
  // its id list shrink together.
  EXPECT_EQ(ids.size(), 28u);
}

TEST_F(ContentTest, FacesCarryJawPivotsAndThreeMaterialSlots) {
  for (const std::string& name : content::FaceTemplateNames()) {
    Face& face = *runtime.Instantiate(name).GetComponent<Face>();
    ASSERT_NE(face.topTeethPivot, nullptr) << name;
    ASSERT_NE(face.botTeethPivot, nullptr) << name;
    EXPECT_NE(face.jawStressMover, nullptr) << name;
    EXPECT_NE(face.neckStressMover, nullptr) << name;
    EXPECT_NE(face.transform().Find("Head/Neck/Uvula"), nullptr) << name;
    // Two separate materials, so the slot check below can tell by pointer which of them landed
    // where.
    auto primary = engine::MakeLitMaterial("Primary", {1, 0, 0});
    auto secondary = engine::MakeLitMaterial("Secondary", {0, 1, 0});
    face.AdjustMaterialsToClient(primary, secondary);
    ASSERT_NE(face.MeshRenderer(), nullptr) << name;
    EXPECT_EQ(face.MeshRenderer()->GetMesh()->SubMeshCount(), 3u) << name;
    EXPECT_EQ(face.MeshRenderer()->SharedMaterials()[2], primary) << name;
  }
}

TEST_F(ContentTest, BodiesVisiblyReactToTheirTriggers) {
  for (const std::string& name : content::BodyTemplateNames()) {
    for (const char* trigger : {"Out", "Sad", "Happy"}) {
      // Each trigger gets a fresh body, destroyed at the end of the round, so one reaction's pose
      // or clip cannot leak into the next measurement.
      engine::GameObject& body = runtime.Instantiate(name);
      ASSERT_NE(body.GetComponent<ClientView>(), nullptr);
      ASSERT_NE(body.GetComponent<ClientAnimationController>(), nullptr);
      auto& animator = *body.GetComponent<engine::Animator>();
      // One short advance before the rest position is taken, so the distance is measured from an
      // animated pose and not from the template's raw one.
      animator.Advance(0.01f);
      const engine::Vector3 rest = body.transform().LocalPosition();
      animator.SetTrigger(trigger);
      animator.Advance(0.01f);
      animator.Advance(0.15f);
      // A reaction's clip carries the name of its trigger. At 0.16 s after the trigger that clip
      // must still be current and have moved the body by more than 0.01.
      EXPECT_EQ(animator.CurrentClip(), trigger) << name;
      EXPECT_GT(engine::Distance(body.transform().LocalPosition(), rest), 0.01f) << name << " " << trigger;
      runtime.DestroyImmediate(body);
    }
  }
}

// Meshes are made once and shared, so a stage's build makes none: a second copy of a template
// draws with exactly the first copy's meshes (the plaque's crumbs pick among the same few shapes).
TEST_F(ContentTest, EveryCopyOfATemplateDrawsWithTheSameMeshes) {
  // Every call instantiates another copy and leaves it in the runtime. The first copy's meshes are
  // therefore still in use while the second is built, and equal addresses mean shared meshes
  // rather than reused memory.
  auto meshesOf = [this](const std::string& name) {
    std::set<const engine::Mesh*> meshes;
    for (const auto* renderer : runtime.Instantiate(name).GetComponentsInChildren<engine::MeshRenderer>(true))
      meshes.insert(renderer->GetMesh().get());
    return meshes;
  };
  std::vector<std::string> names = content::FaceTemplateNames();
  for (const std::string& body : content::BodyTemplateNames()) names.push_back(body);
  names.emplace_back(content::kTeethTemplate);
  for (const std::string& name : names) {
    const std::set<const engine::Mesh*> first = meshesOf(name);
    // A renderer without a mesh would put null in both sets and they would still compare equal, so
    // null is ruled out on its own.
    EXPECT_FALSE(first.contains(nullptr)) << name;
    EXPECT_EQ(meshesOf(name), first) << name;
  }
}

TEST_F(ContentTest, AssetsNameOnlyTeethAndTemplatesThatExist) {
  AssetLoader loader;
  const TeethConfig config = loader.Load<TeethConfig>("teeth/teeth_config");
  const std::vector<int> ids = content::TemplateToothIds();
  for (const int disabled : config.pyxDisabledTeeth)
    EXPECT_NE(std::find(ids.begin(), ids.end(), disabled), ids.end()) << disabled;
  loader.Load<FacesConfig>("faces/faces_config");
  // The check is handed only a way to look up names, so the references come from the loader
  // itself. Both configs must be loaded through this same loader before it runs.
  EXPECT_NO_THROW(loader.VerifyReferences([this](const std::string& name) { return runtime.HasTemplate(name); }));
}

}  // namespace
}  // namespace game
