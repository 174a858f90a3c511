// How a piece of an issue leaves its tooth once worked off (a plaque crumb, a shaping fragment):
// its body starts falling under gravity, stops touching the tool, and is kicked out of the tooth
// with a random push forward, a random push sideways and a random spin.
#pragma once

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

struct FragmentJump {
  float forwardForce = 0;   // the push out of the tooth is drawn from 0 to this
  float sidesForce = 0;     // the sideways and upward pushes are drawn from -this to this
  float rotationForce = 0;  // the spin's size
};

// Draws from the shared generator in the same order every time: forward, right, up, spin.
void JumpOff(engine::Rigidbody& body, engine::Collider& collider, const engine::Transform& piece,
             const FragmentJump& jump);

}  // namespace game
