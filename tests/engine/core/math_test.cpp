/*
 * Pins down the conventions the rest of the engine's maths relies on: the axes and order of Euler
 * angles, blends that clamp their factor, and transforms that scale, then rotate, then move. Most
 * cases feed in simple angles or axes whose result can be worked out by hand, and compare with a
 * small tolerance because trigonometry in floats is inexact.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct RotationCase {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

TEST(Rotation, EulerFollowsTheLeftHandedYUpConvention) {
  const RotationCase cases[] = {
      {{0, 90, 0}, vec3::forward, vec3::right},  // yaw right
      {{0, -90, 0}, vec3::forward, vec3::left},
      {{90, 0, 0}, vec3::forward, vec3::down},  // pitch down
      {{-90, 0, 0}, vec3::forward, vec3::up},
      {{0, 0, 90}, vec3::right, vec3::up},  // roll
      {{0, 180, 0}, vec3::right, vec3::left},
      // z first, then x, then y: the roll turns right into up, the pitch tips up into forward and
      // the yaw turns forward into right. Applied y-x-z the same angles would end at left.
      {{90, 90, 90}, vec3::right, vec3::right},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Euler(c.euler) * c.input, c.expected);
  }
}

TEST(Rotation, EulerAnglesInvertsEuler) {
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 350}, {300, 100, 5}};
  for (const Vector3& euler : cases) {
    const Quaternion q = Euler(euler);
    // Different Euler triples can describe one rotation, so the rotations are compared and not the
    // angles.
    const Quaternion back = Euler(EulerAngles(q));
    EXPECT_LT(Angle(q, back), 0.01f) << euler.x << "," << euler.y << "," << euler.z;
  }
  ExpectNear(EulerAngles(Euler(10, 20, 30)), {10, 20, 30});
}

TEST(Rotation, BlendsAreNormalisedAndClamped) {
  const Quaternion a = Identity(), b = Euler(0, 90, 0);
  // A component-wise mix of two different unit quaternions is shorter than 1 unless it is
  // normalised afterwards.
  EXPECT_NEAR(glm::length(Lerp(a, b, 0.3f)), 1.0f, 1e-5f);
  EXPECT_LT(Angle(Slerp(a, b, 2.0f), b), 0.01f);
  EXPECT_LT(Angle(Slerp(a, b, -1.0f), a), 0.01f);
  EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), a), 45.0f, 0.01f);
  // The step is in degrees: 30 of the 90 between a and b.
  EXPECT_NEAR(Angle(RotateTowards(a, b, 30.0f), a), 30.0f, 0.01f);
}

TEST(Rotation, LookRotationPointsForwardAlongTheDirection) {
  ExpectNear(LookRotation(vec3::right) * vec3::forward, vec3::right);
  ExpectNear(LookRotation({0, 0, -1}) * vec3::up, vec3::up);
}

TEST(Scalars, LerpClampsAndMoveTowardsNeverOvershoots) {
  EXPECT_FLOAT_EQ(mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(mathf::Lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(mathf::Lerp(2, 4, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(mathf::MoveTowards(0, 1, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(mathf::MoveTowards(0.9f, 1, 0.3f), 1);
  EXPECT_FLOAT_EQ(mathf::MoveTowards(1, -1, 0.5f), 0.5f);
  // Equal bounds leave a range of zero to divide by; the answer is defined as 0.
  EXPECT_FLOAT_EQ(mathf::InverseLerp(2, 2, 5), 0);
  // The short way round passes through 360, so the result is 20 and not -340.
  EXPECT_FLOAT_EQ(mathf::DeltaAngle(350, 10), 20);
  EXPECT_EQ(mathf::Clamp(7, 0, 5), 5);
  // The target is 5 away, so a step of 2.5 ends halfway.
  ExpectNear(MoveTowards(vec3::zero, {3, 4, 0}, 2.5f), {1.5f, 2, 0});
  // A zero vector has no direction and must come back as zero, not as NaN.
  ExpectNear(Normalized(vec3::zero), vec3::zero);
}

TEST(Colour, HexAndLerp) {
  EXPECT_EQ(Color::Hex("#ff0000"), Color(1, 0, 0, 1));
  // With eight digits the last pair is alpha: 80 in hex is 128.
  EXPECT_NEAR(Color::Hex("#00000080").a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(Color::Hex("red"), Color(1, 0, 1, 1));  // bad literals show as magenta
  const Color mid = Lerp(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 0.5f);
  EXPECT_FLOAT_EQ(mid.g, 0.5f);
  EXPECT_EQ(Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
}

TEST(Matrix, TrsScalesThenRotatesThenMoves) {
  const Matrix4 m = TRS({1, 0, 0}, Euler(0, 90, 0), {2, 2, 2});
  // Scaling makes z = 2, the yaw turns that into x = 2, and the move adds 1 to give 3.
  ExpectNear(Vector3(m * Vector4(0, 0, 1, 1)), {3, 0, 0});
}

}  // namespace
}  // namespace engine
