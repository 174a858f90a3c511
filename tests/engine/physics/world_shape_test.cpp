/*
 * Checks the geometry under the colliders with shapes built directly in world space, so no scene
 * or runtime is needed. A table runs the overlap test over pairs of spheres, capsules and boxes,
 * mostly just inside or just outside contact, and tries each pair in both orders. The other tests
 * check the direction and place of a contact, and the bounding boxes of slanted shapes.
 */
#include "engine/physics/world_shape.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Vector3 kAxes[3] = {vec3::right, vec3::up, vec3::forward};

// A unit cube turned 45 degrees about y: its corners reach sqrt(0.5) along x and z.
WorldShape TurnedCube(const Vector3& centre) {
  const float c = std::sqrt(0.5f);
  // Unit vectors at right angles, one for each half extent passed below. A corner's reach along x
  // is 0.5 * c + 0.5 * c = c, about 0.707.
  const Vector3 axes[3] = {{c, 0, -c}, {0, 1, 0}, {c, 0, c}};
  return WorldShape::Box(centre, axes, {0.5f, 0.5f, 0.5f});
}

// A unit cube turned 45 degrees about z: a level edge points toward -x, sqrt(0.5) from its centre.
WorldShape Rolled(const Vector3& centre) {
  const float c = std::sqrt(0.5f);
  const Vector3 axes[3] = {{c, c, 0}, {-c, c, 0}, {0, 0, 1}};
  return WorldShape::Box(centre, axes, {0.5f, 0.5f, 0.5f});
}

TEST(WorldShapes, OverlapTellsTouchingFromApartForEveryPairOfKinds) {
  const WorldShape cube = WorldShape::Box({0, 0, 0}, kAxes, {0.5f, 0.5f, 0.5f});
  struct Case {
    const char* name;
    WorldShape first, second;
    bool overlap;
  };
  // Worked limits: the cube's face at 0.5 and the turned corner's reach of 0.707 meet at 1.207,
  // between 1.2 and 1.22. The sphere off the corner is 0.3 away on each axis, or 0.52 in all, more
  // than its radius of 0.5 although the bounding boxes overlap. The crossing edges meet at 1.414.
  // At 1.5, the first cube's slanted face axis shows centres 1.06 apart against a combined reach
  // of 1.35, so only the cross product of the two edges separates them.
  const Case cases[] = {
      {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1), false},
      {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.99f, 0, 0}, 1), true},
      {"sphere inside sphere", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({0.1f, 0, 0}, 0.1f), true},
      {"sphere by a capsule's middle", WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.2f),
       WorldShape::Sphere({0.39f, 0.3f, 0}, 0.2f), true},
      {"sphere beyond a capsule's end", WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.2f),
       WorldShape::Sphere({0, 1.41f, 0}, 0.2f), false},
      {"crossed capsules", WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.1f),
       WorldShape::Capsule({0, 0.19f, -1}, {0, 0.19f, 1}, 0.1f), true},
      {"crossed capsules apart", WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.1f),
       WorldShape::Capsule({0, 0.21f, -1}, {0, 0.21f, 1}, 0.1f), false},
      {"parallel capsules", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.1f),
       WorldShape::Capsule({0.15f, 1, 0}, {0.15f, 3, 0}, 0.1f), true},
      {"sphere off a cube's corner", cube, WorldShape::Sphere({0.8f, 0.8f, 0.8f}, 0.5f), false},
      {"sphere on a cube's face", cube, WorldShape::Sphere({0, 0.95f, 0}, 0.5f), true},
      {"sphere deep in a cube", cube, WorldShape::Sphere({0.1f, 0, 0}, 0.05f), true},
      {"capsule passing a cube's edge", cube, WorldShape::Capsule({0.75f, -1, 0.75f}, {0.75f, 1, 0.75f}, 0.3f), false},
      {"capsule grazing a cube's edge", cube, WorldShape::Capsule({0.7f, -1, 0.7f}, {0.7f, 1, 0.7f}, 0.3f), true},
      {"capsule through a cube", cube, WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.01f), true},
      {"cubes side by side", cube, WorldShape::Box({1.01f, 0, 0}, kAxes, {0.5f, 0.5f, 0.5f}), false},
      {"turned cube's corner in", cube, TurnedCube({1.2f, 0, 0}), true},
      {"turned cube's corner out", cube, TurnedCube({1.22f, 0, 0}), false},
      // An upright edge against a level one: face axes alone would call these touching.
      {"edges crossing apart", TurnedCube({0, 0, 0}), Rolled({1.5f, 0, 0}), false},
      {"edges crossing", TurnedCube({0, 0, 0}), Rolled({1.4f, 0, 0}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Overlaps(c.first, c.second), c.overlap);
    // The answer must not depend on which kind of shape comes first.
    EXPECT_EQ(Overlaps(c.second, c.first), c.overlap);
  }
}

TEST(WorldShapes, ContactNormalsPointFromTheSecondShapeToTheFirst) {
  const WorldShape cube = WorldShape::Box({0, 0, 0}, kAxes, {0.5f, 0.5f, 0.5f});
  const auto onTop = Contact(WorldShape::Sphere({0, 0.9f, 0}, 0.5f), cube);
  ASSERT_TRUE(onTop);
  EXPECT_LT(Distance(onTop->normal, vec3::up), 1e-5f);
  // The sphere's lowest point is at y = 0.4, inside the cube, so the expected point is on the
  // cube's face at 0.5.
  EXPECT_LT(Distance(onTop->point, {0, 0.5f, 0}), 1e-5f);
  const auto below = Contact(cube, WorldShape::Sphere({0, -0.9f, 0}, 0.5f));
  ASSERT_TRUE(below);
  // The sphere is now second and underneath, so the normal still points up, toward the cube.
  EXPECT_LT(Distance(below->normal, vec3::up), 1e-5f);
  const auto spheres = Contact(WorldShape::Sphere({0, 0, 1}, 0.6f), WorldShape::Sphere({0, 0, 0}, 0.6f));
  ASSERT_TRUE(spheres);
  EXPECT_LT(Distance(spheres->normal, vec3::forward), 1e-5f);
  // The surfaces overlap from z = 0.4 to 0.6, and the point is midway between them.
  EXPECT_LT(Distance(spheres->point, {0, 0, 0.5f}), 1e-5f);
}

TEST(WorldShapes, AabbsHoldTurnedBoxesAndCapsules) {
  const WorldShape turned = TurnedCube({1, 2, 3});
  EXPECT_LT(Distance(turned.AabbMax(), {1 + std::sqrt(0.5f), 2.5f, 3 + std::sqrt(0.5f)}), 1e-5f);
  const WorldShape capsule = WorldShape::Capsule({0, 0, 0}, {1, 1, 0}, 0.5f);
  // Each end of the segment is widened by the radius on every axis, including z, where the segment
  // itself has no length.
  EXPECT_LT(Distance(capsule.AabbMin(), {-0.5f, -0.5f, -0.5f}), 1e-6f);
  EXPECT_LT(Distance(capsule.AabbMax(), {1.5f, 1.5f, 0.5f}), 1e-6f);
}

}  // namespace
}  // namespace engine
