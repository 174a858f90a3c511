/*
 * Checks sphere overlaps and raycasts against a small fixed scene, and the world bounds that
 * colliders report. The fixture builds the scene after the base set-up has reset the layers, and
 * two tables then run many queries over it with hand-computed distances. The later tests change or
 * add objects and query again, mostly without a step in between, so they fail if queries answer
 * from stale poses, shapes or layers. The last test leaves the fixture out, because it needs a
 * runtime that holds no colliders.
 */
#include "physics_fixture.h"

namespace engine::physics_testing {
namespace {

// A sphere, a box turned 45 degrees about y, an upright capsule and a trigger sphere, on three layers.
class Queries : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Object("sphere", {0, 0, 0}).AddComponent<SphereCollider>(0.5f);
    GameObject& box = Object("box", {3, 0, 0}, Layers::kEngraving);
    box.transform().SetRotation(AngleAxis(45, vec3::up));
    box.AddComponent<BoxCollider>(Vector3{1, 1, 1});
    Object("capsule", {0, 0, 3}, Layers::kCanvasEngraving).AddComponent<CapsuleCollider>(0.25f, 2.0f);
    Object("trigger", {-3, 0, 0}).AddComponent<SphereCollider>(0.5f).SetTrigger(true);
  }

  // Sorts the names so that a comparison does not depend on the order in which a query reports its
  // hits. Expected lists must therefore be written in alphabetical order.
  static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) names.push_back(collider->gameObject().Name());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Queries, OverlapSphereFindsWhatItTouchesOnTheMaskedLayers) {
  const LayerMask all = Layers::kAll;
  struct Case {
    const char* name;
    Vector3 centre;
    float radius;
    LayerMask mask;
    std::vector<std::string> expected;
  };
  // Half the diagonal of a unit square is sqrt(0.5), about 0.707, so the corner lies at x = 2.293.
  const float corner = 3 - std::sqrt(0.5f);  // the box's corner toward the origin, on the x axis
  // Most cases come in pairs a hundredth either side of contact. From x = 0.7 a radius of 0.19
  // ends at 0.51, short of the sphere's surface at 0.5, while 0.21 ends at 0.49 and touches. The
  // capsule's height of 2 includes its caps, so its top is at y = 1: a query from 1.05 reaches
  // down to 0.95 and finds it, one from 1.2 stops at 1.1.
  const Case cases[] = {
      {"around the origin", {0, 0, 0}, 0.1f, all, {"sphere"}},
      {"just short of the sphere", {0.7f, 0, 0}, 0.19f, all, {}},
      {"just reaching the sphere", {0.7f, 0, 0}, 0.21f, all, {"sphere"}},
      {"reaching the turned box's corner", {corner - 0.1f, 0, 0}, 0.11f, all, {"box"}},
      {"short of the turned box's corner", {corner - 0.1f, 0, 0}, 0.09f, all, {}},
      {"the capsule's cap", {0, 1.05f, 3}, 0.1f, all, {"capsule"}},
      {"above the capsule's cap", {0, 1.2f, 3}, 0.1f, all, {}},
      {"triggers count", {-3, 0, 0}, 0.1f, all, {"trigger"}},
      {"everything", {0, 0, 0}, 10, all, {"box", "capsule", "sphere", "trigger"}},
      {"only Engraving", {0, 0, 0}, 10, Layers::Mask({"Engraving"}), {"box"}},
      {"two layers", {0, 0, 0}, 10, Layers::Mask({"Default", "Canvas_Engraving"}), {"capsule", "sphere", "trigger"}},
      {"no layers", {0, 0, 0}, 10, 0, {}},
  };
  std::vector<Collider*> kept;  // one list for every case: each query replaces what the last left
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Names(Physics::OverlapSphere(c.centre, c.radius, c.mask)), c.expected);
    // The list still holds the previous case's colliders here, so a query that appended instead of
    // replacing would fail from the second case on.
    Physics::OverlapSphere(c.centre, c.radius, c.mask, kept);
    EXPECT_EQ(Names(kept), c.expected) << "into a kept list";
  }
}

TEST_F(Queries, RaycastReturnsTheNearestHitWithPointNormalAndCollider) {
  const LayerMask all = Layers::kAll;
  struct Case {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    LayerMask mask;
    const char* expected;  // nullptr for a miss
    float distance;
    Vector3 normal;
  };
  // The ray that uses this starts at x = -5, so the corner at 2.293 is 7.293 along it. Its height
  // of 0.2 is within the box's half height of 0.5.
  const float toCorner = 3 - std::sqrt(0.5f) + 5;
  // Outward normal of the turned box's face toward -x and -z. The ray for that face starts 3 units
  // out along it, and the face is 0.5 from the box's centre, which leaves 2.5.
  const Vector3 diagonal = Normalized({-1, 0, -1});
  // Distances are in world units whatever the length of the direction: {0, -2, 0} from y = 5 still
  // meets the sphere's top at 4.5. A case with an empty normal strikes an edge, where either
  // adjoining face could supply it.
  const Case cases[] = {
      {"sphere head on", {-1.5f, 0, 0}, {1, 0, 0}, 10, all, "sphere", 1.0f, {-1, 0, 0}},
      {"sphere from above", {0, 5, 0}, {0, -2, 0}, 10, all, "sphere", 4.5f, {0, 1, 0}},
      {"too short", {0, 5, 0}, {0, -1, 0}, 4.4f, all, nullptr, 0, {}},
      {"just long enough", {0, 5, 0}, {0, -1, 0}, 4.6f, all, "sphere", 4.5f, {0, 1, 0}},
      {"turned box's corner along z", {3, 0, -2}, {0, 0, 1}, 10, all, "box", 2 - std::sqrt(0.5f), {}},
      {"turned box's face along its normal", Vector3{3, 0, 0} - diagonal * -3.0f, -diagonal, 10, all, "box", 2.5f,
       diagonal},
      {"the nearest of a row", {-5, 0, 0}, {1, 0, 0}, 20, all, "trigger", 1.5f, {-1, 0, 0}},
      {"the nearer ones masked off", {-5, 0.2f, 0}, {1, 0, 0}, 20, Layers::Mask({"Engraving"}), "box", toCorner, {}},
      {"capsule side", {-2, 0.5f, 3}, {1, 0, 0}, 10, all, "capsule", 1.75f, {-1, 0, 0}},
      {"capsule cap", {0, 4, 3}, {0, -1, 0}, 10, all, "capsule", 3.0f, {0, 1, 0}},
      {"starting inside the sphere ignores it", {0, 0, 0}, {0, 1, 0}, 10, all, nullptr, 0, {}},
      {"into empty space", {0, 0, 0}, {0, 0, -1}, 100, all, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask);
    if (c.expected == nullptr) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    // Stops the test on an unexpected miss, since the lines below dereference the hit.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // The direction is normalized here because the table also holds one of length 2; used as it
    // is, 4.5 along it would land at y = -4 instead of 0.5.
    EXPECT_LT(Distance(hit->point, c.origin + Normalized(c.direction) * c.distance), 1e-4f);
    // Zero marks a normal that is not checked.
    if (c.normal != vec3::zero) {
      EXPECT_LT(Distance(hit->normal, c.normal), 1e-4f);
    }
  }
}

TEST_F(Queries, QueriesSeeWhatMovedOrChangedEarlierInTheSameFrame) {
  GameObject& jaw = Object("jaw", {10, 0, 0});
  GameObject& tooth = Object("tooth", {10, 0, 0}, Layers::kDefault, &jaw.transform());
  auto& sphere = tooth.AddComponent<SphereCollider>(0.2f);
  // Lets the world take in the tooth at its first place, so that the queries below have an older
  // state to get wrong.
  Step();
  ASSERT_EQ(Names(Physics::OverlapSphere({10, 0, 0}, 0.1f)), std::vector<std::string>{"tooth"});
  jaw.transform().SetPosition({10, 5, 0});  // the jaw opens between steps
  // Only the parent moved, so the child's collider has to follow through the hierarchy without
  // another step.
  EXPECT_TRUE(Physics::OverlapSphere({10, 0, 0}, 0.1f).empty());
  EXPECT_EQ(Names(Physics::OverlapSphere({10, 5, 0}, 0.1f)), std::vector<std::string>{"tooth"});
  sphere.SetRadius(1.0f);
  // The sphere now reaches y = 6. With the old radius of 0.2 it would end at 5.2, far below this
  // query.
  EXPECT_EQ(Names(Physics::OverlapSphere({10, 5.9f, 0}, 0.05f)), std::vector<std::string>{"tooth"});
  const auto hit = Physics::Raycast({10, 9, 0}, vec3::down, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.y, 6.0f, 1e-4f);
  tooth.SetLayer(Layers::kTool);
  // The sphere is still in reach, so only its new layer can keep it out of the result.
  EXPECT_TRUE(Physics::OverlapSphere({10, 5, 0}, 0.1f, Layers::Mask({"Default"})).empty());
}

TEST_F(Queries, SwitchedOffCollidersAreNotFound) {
  Collider& sphere = *runtime().Find("sphere")->GetComponent<Collider>();
  sphere.SetEnabled(false);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
  // The ray runs straight down through the sphere's place and meets no other collider there, so a
  // hit could only be the one switched off.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, vec3::down, 10, Layers::Mask({"Default"})).has_value());
  sphere.SetEnabled(true);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
}

TEST_F(Queries, ScaleAndCentreShapeTheColliderAndItsWorldBounds) {
  GameObject& parent = Object("parent", {20, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& ball = Object("ball", {20, 0, 0}, Layers::kDefault, &parent.transform());
  // The parent's scale of 2 doubles the radius to 1, which gives the extents below.
  auto& sphere = ball.AddComponent<SphereCollider>(0.5f);
  sphere.SetCenter({0, 1, 0});  // two units up once scaled
  const Bounds sphereBounds = sphere.WorldBounds();
  EXPECT_LT(Distance(sphereBounds.center, {20, 2, 0}), 1e-5f);
  EXPECT_LT(Distance(sphereBounds.extents, {1, 1, 1}), 1e-5f);

  GameObject& plank = Object("plank", {30, 0, 0});
  plank.transform().SetRotation(AngleAxis(90, vec3::up));
  plank.transform().SetLocalScale({1, 1, 3});
  // The size becomes 1 by 0.2 by 6 once scaled, or half extents of 0.5, 0.1 and 3. The quarter
  // turn about y then swaps x and z.
  const Bounds plankBounds = plank.AddComponent<BoxCollider>(Vector3{1, 0.2f, 2}).WorldBounds();
  EXPECT_LT(Distance(plankBounds.extents, {3, 0.1f, 0.5f}), 1e-4f);

  GameObject& lying = Object("lying", {40, 0, 0});
  // The last argument, 0, lays the capsule along x. Half its height of 2 gives an extent of 1
  // there, and the radius gives the other two.
  const Bounds capsuleBounds = lying.AddComponent<CapsuleCollider>(0.25f, 2.0f, 0).WorldBounds();
  EXPECT_LT(Distance(capsuleBounds.extents, {1, 0.25f, 0.25f}), 1e-5f);

  // The scaled ball's top is at y = 3, so this finds it only if queries apply the same scale and
  // centre as the bounds.
  EXPECT_EQ(Physics::OverlapSphere({20, 2.9f, 0}, 0.05f).size(), 1u);
}

TEST(QueriesWithoutAWorld, FindNothing) {
  Runtime runtime;
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 100).empty());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, vec3::forward, 100).has_value());
  // Asking must not create the physics world as a side effect.
  EXPECT_EQ(runtime.GetModule<PhysicsWorld>(), nullptr);
}

}  // namespace
}  // namespace engine::physics_testing
