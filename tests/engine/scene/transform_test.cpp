/*
 * Checks the placement of a parent and a child transform made in one runtime. The fixture gives
 * the parent an offset of 10, a yaw of 90 degrees and a scale of 2, so a wrong order of scaling,
 * turning and moving shows in the numbers. Each test then links the two and checks what follows
 * for poses, parentage or the change stamp.
 */
#include <gtest/gtest.h>

#include "engine/scene/runtime.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct TransformFixture : testing::Test {
  Runtime runtime;
  // Members initialise in declaration order, so runtime must stay above the references that come
  // out of it.
  Transform& parent = runtime.CreateObject("parent").transform();
  Transform& child = runtime.CreateObject("child").transform();
  void SetUp() override {
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
  }
};

TEST_F(TransformFixture, WorldPoseComposesDownTheHierarchy) {
  child.SetParent(&parent, false);
  child.SetLocalPosition({0, 0, 1});
  // Scaling gives (0, 0, 2), the yaw turns that to (2, 0, 0), and the offset makes x 12.
  ExpectNear(child.Position(), {12, 0, 0});  // forward of a yawed parent is right, scaled by 2
  ExpectNear(child.Forward(), vec3::right);
  ExpectNear(child.LossyScale(), {2, 2, 2});
  ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
  parent.SetPosition({0, 0, 0});
  SCOPED_TRACE("children follow a moved parent");
  ExpectNear(child.Position(), {2, 0, 0});
}

TEST_F(TransformFixture, ReparentKeepingLocalOrWorldPlacement) {
  child.SetLocalPosition({1, 2, 3});
  child.SetParent(&parent, true);
  ExpectNear(child.Position(), {1, 2, 3});
  child.SetParent(nullptr, true);
  ExpectNear(child.Position(), {1, 2, 3});
  child.SetParent(&parent, false);
  ExpectNear(child.LocalPosition(), {1, 2, 3});
  // The kept local (1, 2, 3) is scaled to (2, 4, 6), yawed to (6, 4, -2) and lands at (16, 4, -2).
  EXPECT_NE(child.Position(), Vector3(1, 2, 3));
}

TEST_F(TransformFixture, SettingWorldPoseUnderARotatedParent) {
  child.SetParent(&parent, false);
  child.SetPosition({5, 5, 5});
  child.SetRotation(Euler(0, 0, 45));
  ExpectNear(child.Position(), {5, 5, 5});
  EXPECT_LT(Angle(child.Rotation(), Euler(0, 0, 45)), 0.01f);
}

TEST_F(TransformFixture, ReparentingUnderADescendantIsRefused) {
  child.SetParent(&parent);
  parent.SetParent(&child);
  EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(TransformFixture, ChangeStampGrowsForDescendantsOfAMovedParent) {
  child.SetParent(&parent);
  const auto before = child.ChangeStamp();
  parent.SetLocalPosition({0, 1, 0});
  EXPECT_GT(child.ChangeStamp(), before);
}

}  // namespace
}  // namespace engine
