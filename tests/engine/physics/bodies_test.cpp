/*
 * Tests rigid bodies through the scene: each case builds objects, changes a body by script, steps
 * the simulation and compares positions and velocities with values worked out by hand. A step is
 * 0.02 s, so 50 steps make a second. The cases follow a body through its states: kinematic,
 * simulated, asleep, disabled, and kinematic again with its Bullet body handed back. In each of
 * them a scripted change must take effect, be ignored or be kept, as that state demands.
 */
#include "physics_fixture.h"

namespace engine::physics_testing {
namespace {

using Bodies = PhysicsTest;

constexpr float kGravity = 9.81f;

// A fragment that comes off: kinematic until now, then simulated with one velocity change.
TEST_F(Bodies, AReleasedBodyMovesUnderGravityOnlyWhenItIsOn) {
  struct Case {
    const char* name;
    bool gravity;
    Vector3 kick;
  };
  const Case cases[] = {
      {"kicked, gravity on", true, {1, 2, -0.5f}},
      {"kicked, gravity off", false, {1, 2, -0.5f}},
      {"not kicked, gravity off", false, {0, 0, 0}},
      {"not kicked, gravity on", true, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh scene, so bodies from the previous one cannot interfere.
    NewScene();
    SphereCollider& fragment = Fragment("f", {0, 1, 0}, 0.1f);
    auto& body = *fragment.gameObject().GetComponent<Rigidbody>();
    // Set while the body is still kinematic, so the setting has to last until simulation starts.
    body.SetUseGravity(c.gravity);
    Step(5);
    EXPECT_EQ(fragment.transform().Position(), (Vector3{0, 1, 0})) << "kinematic bodies stay put";
    body.SetKinematic(false);
    // The body must go on moving although this collider is off.
    fragment.SetEnabled(false);
    body.AddForce(c.kick, ForceMode::VelocityChange);
    Step(50);  // one second
    const Vector3 position = fragment.transform().Position();
    // One second of fall is 0.5 * 9.81 = 4.905. Stepping adds up to 9.81 * 0.02 / 2 = 0.098 to
    // that, which the 0.11 allowed below covers.
    const float fall = c.gravity ? 0.5f * kGravity : 0.0f;
    EXPECT_NEAR(position.x, c.kick.x, 1e-3f);
    EXPECT_NEAR(position.z, c.kick.z, 1e-3f);
    // Stepping in 0.02 s increments lands within g * dt * t / 2 of the exact parabola.
    EXPECT_NEAR(position.y, 1 + c.kick.y - fall, c.gravity ? 0.11f : 1e-3f);
    // Velocity gains the same amount at each step, so unlike the position it has no stepping
    // error: 2 - 9.81 = -7.81.
    EXPECT_NEAR(body.Velocity().y, c.kick.y - (c.gravity ? kGravity : 0.0f), 1e-3f);
  }
}

TEST_F(Bodies, VelocityChangesIgnoreMassAndImpulsesDoNot) {
  struct Case {
    float mass;
    ForceMode mode;
    float expectedSpeed;
  };
  const Case cases[] = {
      {0.1f, ForceMode::VelocityChange, 2},
      {10, ForceMode::VelocityChange, 2},
      {0.5f, ForceMode::Impulse, 4},
      {4, ForceMode::Impulse, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mass);
    NewScene();
    auto& body = Object("b", {0, 0, 0}).AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(c.mass);
    // An impulse is divided by the mass, so 2 gives 2 / 0.5 = 4 and 2 / 4 = 0.5; a velocity change
    // gives 2 for any mass. The speed is read without a step in between, so it must be up to date
    // at once.
    body.AddForce({2, 0, 0}, c.mode);
    EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-5f);
  }
}

TEST_F(Bodies, AngularVelocityChangesTurnTheObject) {
  auto& body = Object("b", {0, 0, 0}).AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetMass(7);
  // Pi radians a second about y, whatever the mass of 7 would otherwise do to a torque.
  body.AddTorque({0, mathf::Pi, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(body.AngularVelocity().y, mathf::Pi, 1e-5f);
  Step(25);  // half a second: a quarter turn about y
  EXPECT_NEAR(Angle(body.transform().Rotation(), AngleAxis(90, vec3::up)), 0.0f, 0.5f);
}

TEST_F(Bodies, KinematicBodiesIgnoreKicksAndDropTheirVelocity) {
  auto& body = Object("b", {0, 0, 0}).AddComponent<Rigidbody>();
  // Gives the body a velocity, so that the switch to kinematic has something to drop.
  body.AddForce({3, 0, 0}, ForceMode::VelocityChange);
  body.SetKinematic(true);
  EXPECT_EQ(body.Velocity(), vec3::zero);
  body.AddForce({3, 0, 0}, ForceMode::VelocityChange);
  body.AddTorque({3, 0, 0}, ForceMode::VelocityChange);
  Step(10);
  EXPECT_EQ(body.transform().Position(), vec3::zero);
  EXPECT_EQ(body.Velocity(), vec3::zero);
  EXPECT_EQ(body.AngularVelocity(), vec3::zero);
}

TEST_F(Bodies, ASleepingBodyStillTakesEveryScriptedChange) {
  struct Case {
    const char* name;
    void (*change)(Rigidbody&);
  };
  const Case cases[] = {
      {"velocity change",
       [](Rigidbody& b) {
         b.AddForce({0, 0, 1}, ForceMode::VelocityChange);
       }},
      {"velocity set",
       [](Rigidbody& b) {
         b.SetVelocity({0, 0, 1});
       }},
      {"gravity switched on", [](Rigidbody& b) { b.SetUseGravity(true); }},
      {"spin",
       [](Rigidbody& b) {
         b.SetAngularVelocity({0, 0, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    auto& body = Object("b", {0, 0, 0}).AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    Step(150);  // three still seconds
    // A body still awake would make the rest of the case prove nothing about waking.
    ASSERT_TRUE(body.IsSleeping());
    const Vector3 restingPlace = body.transform().Position();
    const Quaternion restingTurn = body.transform().Rotation();
    c.change(body);
    Step(5);
    EXPECT_FALSE(body.IsSleeping());
    // Five steps are 0.1 s. A speed of 1 covers 0.1, gravity about 0.06, and a spin of 1 radian a
    // second turns nearly 6 degrees, so each change passes one of the two limits.
    const bool moved = Distance(body.transform().Position(), restingPlace) > 0.01f ||
                       Angle(body.transform().Rotation(), restingTurn) > 1.0f;
    EXPECT_TRUE(moved);
  }
}

// Fallen fragments are parked: kinematic again, still, and they stay where they are.
TEST_F(Bodies, AFallenFragmentMadeKinematicStaysWhereItIs) {
  SphereCollider& fragment = Fragment("f", {0, 0, 0}, 0.1f);
  auto& body = *fragment.gameObject().GetComponent<Rigidbody>();
  body.SetKinematic(false);
  body.AddForce({1, 0, 0}, ForceMode::VelocityChange);
  // Falling 20 takes about two seconds, or 100 steps; the limit of 1000 just keeps a body that
  // never falls from looping forever.
  for (int i = 0; i < 1000 && fragment.transform().Position().y >= -20; ++i) Step();
  ASSERT_LT(fragment.transform().Position().y, -20);
  body.SetKinematic(true);
  body.SetUseGravity(false);
  body.SetVelocity(vec3::zero);
  body.SetAngularVelocity(vec3::zero);
  const Vector3 parked = fragment.transform().Position();
  Step(20);
  // Compared exactly: a kinematic body must not drift at all.
  EXPECT_EQ(fragment.transform().Position(), parked);
  EXPECT_EQ(body.Velocity(), vec3::zero);
}

// Bodies that stop simulating hand their Bullet body back for reuse; the next one to start must
// keep nothing of the last user's motion, pose or gravity.
TEST_F(Bodies, ABodyThatStartsAgainCarriesNothingOfTheLastUse) {
  SphereCollider& first = Fragment("first", {0, 0, 0}, 0.1f);
  auto& firstBody = *first.gameObject().GetComponent<Rigidbody>();
  firstBody.SetKinematic(false);
  firstBody.SetUseGravity(false);
  firstBody.AddForce({3, 0, 0}, ForceMode::VelocityChange);
  firstBody.AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  Step(10);
  // Stopped while moving at 3, spinning at 5 and with gravity off, so each of these could show up
  // in the next user.
  firstBody.SetKinematic(true);

  SphereCollider& second = Fragment("second", {0, 4, 0}, 0.1f);
  auto& secondBody = *second.gameObject().GetComponent<Rigidbody>();
  secondBody.SetKinematic(false);
  Step(50);  // one second of free fall from rest
  // A leftover speed of 3 would put the second fragment at x = 3 after this second.
  EXPECT_NEAR(second.transform().Position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(second.transform().Position().y, 4 - 0.5f * kGravity, 0.11f);
  EXPECT_EQ(secondBody.AngularVelocity(), vec3::zero);

  // The first starts again from where it was parked, at rest, and falls now that gravity is on.
  const Vector3 parked = first.transform().Position();
  // Switched on while the body is still kinematic, so it must be applied when simulation resumes.
  firstBody.SetUseGravity(true);
  firstBody.SetKinematic(false);
  Step(10);
  EXPECT_NEAR(first.transform().Position().x, parked.x, 1e-5f);
  EXPECT_LT(first.transform().Position().y, parked.y);
}

TEST_F(Bodies, MovingASimulatedBodyByScriptPlacesItThere) {
  auto& body = Object("b", {0, 0, 0}).AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  Step(10);
  // Replaces the pose but not the velocity. The body had reached x = 0.2, is put back to 0, and
  // ten more steps at speed 1 bring it to 0.2 again; 0.4 would mean the move was lost.
  body.transform().SetPosition({0, 5, 0});
  Step(10);
  EXPECT_NEAR(body.transform().Position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(body.transform().Position().y, 5.0f, 1e-4f);
}

TEST_F(Bodies, ADisabledBodyKeepsItsVelocityForWhenItComesBack) {
  auto& body = Object("b", {0, 0, 0}).AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  // Unlike a switch to kinematic, disabling keeps the velocity: the body stands still for ten
  // steps, then covers 1 * 0.2 s = 0.2 once enabled.
  body.SetEnabled(false);
  Step(10);
  EXPECT_EQ(body.transform().Position(), vec3::zero);
  body.SetEnabled(true);
  Step(10);
  EXPECT_NEAR(body.transform().Position().x, 0.2f, 1e-4f);
}

TEST_F(Bodies, CollidersOfASimulatedBodyMoveWithIt) {
  GameObject& root = Object("body", {0, 0, 0});
  auto& body = root.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  GameObject& child = Object("child", {0, 0, 0}, Layers::kDefault, &root.transform());
  child.transform().SetLocalPosition({0, 1, 0});
  auto& sphere = child.AddComponent<SphereCollider>(0.2f);
  // The collider sits on a child without a body of its own, so it belongs to the one on its
  // parent.
  EXPECT_EQ(sphere.AttachedRigidbody(), &body);
  body.SetVelocity({5, 0, 0});
  Step(10);
  // Ten steps at speed 5 carry the body 1 along x. The probe and the sphere have radii of 0.05 and
  // 0.2, so a collider left at x = 0 would be out of reach.
  const auto hits = Physics::OverlapSphere({1, 1, 0}, 0.05f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], &sphere);
}

}  // namespace
}  // namespace engine::physics_testing
