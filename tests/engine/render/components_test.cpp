// Material slots, world bounds, the camera's conversions and the render registry: the parts of
// rendering that need no GL.
#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// Compares each axis on its own, so a failure names the axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Both renderers start with the same material. The first `GetMaterial` clones it into that
// renderer's slot, so from then on `SharedMaterial` returns the clone too, while the other
// renderer keeps the original.
TEST(MaterialSlots, OwnMaterialIsCopiedOnceAndLeavesTheSharedOneAlone) {
  Runtime runtime;
  auto shared = MakeLitMaterial("Enamel", Color::White());
  GameObject& a = runtime.CreateObject("a");
  GameObject& b = runtime.CreateObject("b");
  auto& first = a.AddComponent<MeshRenderer>(meshes::Box({1, 1, 1}), shared);
  auto& second = b.AddComponent<MeshRenderer>(meshes::Box({1, 1, 1}), shared);

  Material* own = first.GetMaterial();
  // Written through the copy to show whether it leaks: the shared material must still read black.
  own->SetColor(Material::kEmissionColor, Color::White());
  EXPECT_EQ(first.GetMaterial(), own) << "the copy is made once";
  EXPECT_NE(first.SharedMaterial(), shared);
  EXPECT_EQ(second.SharedMaterial(), shared);
  EXPECT_EQ(shared->GetColor(Material::kEmissionColor), Color::Black());

  // Giving a shared material back drops the copy; the next own copy starts from the shared values.
  first.SetSharedMaterial(shared);
  EXPECT_EQ(first.SharedMaterial(), shared);
  EXPECT_EQ(first.GetMaterial()->GetColor(Material::kEmissionColor), Color::Black());
  EXPECT_NE(first.SharedMaterial(), shared);
}

// An empty slot and an index past the end both give null, but the empty slot still counts in the
// list, hence two materials.
TEST(MaterialSlots, SlotsBeyondTheListAndEmptySlotsGiveNothing) {
  Runtime runtime;
  auto& renderer = runtime.CreateObject("face").AddComponent<SkinnedMeshRenderer>();
  renderer.SetSharedMaterials({MakeLitMaterial("skin", Color::White()), nullptr});
  EXPECT_NE(renderer.GetMaterial(0), nullptr);
  EXPECT_EQ(renderer.GetMaterial(1), nullptr);
  EXPECT_EQ(renderer.GetMaterial(2), nullptr);
  EXPECT_EQ(renderer.GetMaterials().size(), 2u);
}

// A property that was never set reads as white for `_Color`, black for another colour name, and
// the caller's fallback for a float. Reading does not create the property.
TEST(MaterialProperties, UnknownNamesReadAsNeutralValues) {
  Material material;
  EXPECT_EQ(material.GetColor("_Color"), Color::White());
  EXPECT_EQ(material.GetColor("_Tint"), Color::Black());
  EXPECT_FALSE(material.HasProperty("_Tint"));
  EXPECT_FLOAT_EQ(material.GetFloat("_Wobble", 3), 3);
  material.SetColor("_Tint", {0.5f, 0.25f, 0, 1});
  // Cloned between the two writes, so the copy must hold the first value.
  auto copy = material.Clone();
  material.SetColor("_Tint", Color::White());
  EXPECT_EQ(copy->GetColor("_Tint"), Color(0.5f, 0.25f, 0, 1)) << "a clone keeps its own properties";
}

// The parent's scale doubles the child's offset, so the centre is (0 + 2 * 1, 5, 0). The box's
// half size (0.5, 1, 2) doubles to (1, 2, 4), and the quarter turn about y swaps x and z to give
// (4, 2, 1).
TEST(RendererBounds, FollowTheObjectsWorldPose) {
  Runtime runtime;
  GameObject& parent = runtime.CreateObject("parent");
  parent.transform().SetPosition({0, 5, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = runtime.CreateObject("child", &parent.transform());
  child.transform().SetLocalPosition({1, 0, 0});
  child.transform().SetLocalEulerAngles({0, 90, 0});
  auto& renderer = child.AddComponent<MeshRenderer>(meshes::Box({1, 2, 4}), MakeLitMaterial("m", Color::White()));
  const Bounds bounds = renderer.WorldBounds();
  ExpectNear(bounds.center, {2, 5, 0});
  ExpectNear(bounds.extents, {4, 2, 1});

  auto& sprite = runtime.CreateObject("sprite").AddComponent<SpriteRenderer>();
  sprite.sprite.image = std::make_shared<Image>(200, 100);
  // 200x100 pixels at 100 per unit is 2 by 1 units, so half of that is 1 by 0.5, with no depth.
  sprite.sprite.pixelsPerUnit = 100;
  ExpectNear(sprite.WorldBounds().extents, {1, 0.5f, 0});
}

// A renderer is listed only while its object is active and it is enabled itself; losing either
// takes it off. A null material does not keep it out.
TEST(RenderSceneRegistry, HoldsOnlyWhatIsEnabledOnActiveObjects) {
  Runtime runtime;
  GameObject& object = runtime.CreateObject("shown");
  auto& renderer = object.AddComponent<MeshRenderer>(meshes::Box({1, 1, 1}), nullptr);
  auto count = [&] {
    return std::count(RenderScene::MeshRenderers().begin(), RenderScene::MeshRenderers().end(), &renderer);
  };
  EXPECT_EQ(count(), 1);
  object.SetActive(false);
  EXPECT_EQ(count(), 0);
  object.SetActive(true);
  renderer.SetEnabled(false);
  EXPECT_EQ(count(), 0);
  // Enabled again so that destruction has a listed renderer to remove; a stale pointer would
  // otherwise remain in the list.
  renderer.SetEnabled(true);
  runtime.DestroyImmediate(object);
  EXPECT_TRUE(RenderScene::MeshRenderers().empty());
}

// Leaving a list is constant time; the lists still read in the order their items came.
TEST(RenderSceneRegistry, ItemsThatLeaveAndComeBackKeepTheOthersInOrder) {
  Runtime runtime;
  std::vector<Light*> lights;
  for (int i = 0; i < 5; ++i) lights.push_back(&runtime.CreateObject("light").AddComponent<Light>());
  // One light leaves by being disabled and one by being destroyed; the gaps close and 0, 2, 4 keep
  // their order.
  lights[1]->SetEnabled(false);
  runtime.DestroyImmediate(lights[3]->gameObject());
  EXPECT_EQ(RenderScene::Lights(), (std::vector<Light*>{lights[0], lights[2], lights[4]}));
  // A returning light joins at the end instead of taking its old place, so the list reads 2, 4, 1
  // once light 0 has left.
  lights[1]->SetEnabled(true);
  lights[0]->SetEnabled(false);
  EXPECT_EQ(RenderScene::Lights(), (std::vector<Light*>{lights[2], lights[4], lights[1]}));
}

// A 1000 x 2000 screen and a 90 degree field of view: at distance 10 the view is 10 wide, 20 tall.
class CameraConversions : public testing::Test {
 protected:
  void SetUp() override {
    // The camera takes its aspect from the static screen size, here 0.5, so TearDown must restore
    // the default.
    Screen::SetSize(1000, 2000);
    camera = &runtime.CreateObject("camera").AddComponent<Camera>();
    camera->fieldOfView = 90;
  }
  void TearDown() override { Screen::SetSize(540, 960); }
  Runtime runtime;
  Camera* camera = nullptr;
};

// The third component is the distance in front of the camera and passes through unchanged. At
// distance 2 the view is 2 wide, so x = 0.5 lands at 0.5 + 0.5 / 2 = 0.75, or pixel 750.
TEST_F(CameraConversions, WorldToViewportAndScreenAtKnownPoints) {
  struct Case {
    Vector3 world, viewport, screen;
  };
  const Case cases[] = {
      {{0, 0, 10}, {0.5f, 0.5f, 10}, {500, 1000, 10}},
      {{5, 10, 10}, {1, 1, 10}, {1000, 2000, 10}},
      {{-2.5f, -5, 10}, {0.25f, 0.25f, 10}, {250, 500, 10}},
      {{0.5f, 0, 2}, {0.75f, 0.5f, 2}, {750, 1000, 2}},
  };
  for (const Case& c : cases) {
    ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
    // Screen values run into the thousands, where float rounding is coarser, so the tolerance is
    // wider.
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f);
    ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
  }
}

// At distance 10 the half width is 5 and the half height 10. Five units towards -z therefore reach
// the right edge at 1, while five units up give 0.5 + 5 / 20 = 0.75.
TEST_F(CameraConversions, FollowTheCamerasPoseLeftHanded) {
  camera->transform().SetPosition({0, 1, 0});
  camera->transform().SetEulerAngles({0, 90, 0});  // looking along +x; its right is -z
  ExpectNear(camera->WorldToViewportPoint({10, 1, 0}), {0.5f, 0.5f, 10});
  ExpectNear(camera->WorldToViewportPoint({10, 1, -5}), {1, 0.5f, 10});
  ExpectNear(camera->WorldToViewportPoint({10, 6, 0}), {0.5f, 0.75f, 10});
}

TEST_F(CameraConversions, ScreenPointRaysStartOnTheNearPlaneAndPassThroughThePoint) {
  camera->nearClipPlane = 0.5f;
  const Ray centre = camera->ScreenPointToRay({500, 1000});
  ExpectNear(centre.origin, {0, 0, 0.5f});
  ExpectNear(centre.direction, vec3::forward);
  const Ray corner = camera->ScreenPointToRay({1000, 2000});
  // The ray starts on the near plane, not at the eye, so the part already covered is subtracted.
  // The point is 15 from the eye and the origin (0.25, 0.5, 0.5) is 0.75 from it, which leaves
  // 14.25 to travel.
  ExpectNear(corner.GetPoint(glm::length(Vector3(5, 10, 10)) - glm::length(corner.origin)), {5, 10, 10}, 1e-3f);
}

// With no camera marked, the first one is main. A mark wins only while that camera is enabled;
// disabling it falls back to the unmarked one.
TEST_F(CameraConversions, MainPrefersTheCameraMarkedMain) {
  auto& other = runtime.CreateObject("other").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera);
  other.isMain = true;
  EXPECT_EQ(Camera::Main(), &other);
  other.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), camera);
}

}  // namespace
}  // namespace engine
