/*
 * Hands a piece over to physics and gives it a single random kick away from its tooth.
 */
#include "game/issues/fragment_jump.h"

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"

namespace game {

void JumpOff(engine::Rigidbody& body, engine::Collider& collider, const engine::Transform& piece,
             const FragmentJump& jump) {
  // A kinematic body does not respond to forces, so this has to come before the pushes below.
  body.SetKinematic(false);
  body.SetUseGravity(true);
  collider.SetEnabled(false);

  // Drawn into variables first, which fixes the order of the draws. With a forwardForce of 4, a
  // draw of 3 becomes a push of -3 along Forward.
  const float forward = engine::Random::Range(0.0f, jump.forwardForce);
  const float right = engine::Random::Range(-jump.sidesForce, jump.sidesForce);
  const float up = engine::Random::Range(-jump.sidesForce, jump.sidesForce);
  // Forward points into the tooth, so the piece jumps out of it.
  constexpr auto kIgnoreMass = engine::ForceMode::VelocityChange;
  body.AddForce(piece.Forward() * -forward, kIgnoreMass);
  body.AddForce(piece.Right() * right, kIgnoreMass);
  body.AddForce(piece.Up() * up, kIgnoreMass);
  body.AddTorque(engine::Random::InsideUnitSphere() * jump.rotationForce, kIgnoreMass);
}

}  // namespace game
