// A body that physics moves: simulated (gravity, velocities, the pose written back into the
// transform every step) or kinematic (it follows its transform and only its colliders take part).
// The colliders on its object and below it move with it. Scripted changes always take effect, even
// on a body that has fallen asleep. Not here: drag, constraints, collision response between bodies.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;

enum class ForceMode {
  Impulse,         // a change of momentum: divided by the mass
  VelocityChange,  // a change of velocity that ignores the mass
};

// Final: looking one up costs a single compare.
class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // motion mode
  // A kinematic body is not moved by physics; becoming kinematic drops its velocities.
  bool IsKinematic() const { return _isKinematic; }
  void SetKinematic(bool isKinematic);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  float Mass() const { return _mass; }
  void SetMass(float mass);  // values below 1e-6 are taken as 1e-6

  // velocities (world space; angular in radians per second)
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& angularVelocity);
  // Instantaneous changes; a kinematic body ignores them.
  void AddForce(const Vector3& amount, ForceMode mode);
  void AddTorque(const Vector3& amount, ForceMode mode);

  // sleeping: a simulated body that has been still for a while stops being stepped
  bool IsSleeping() const;
  void WakeUp();

  // True while the body is enabled on an active object (its colliders move with it).
  bool InWorld() const { return _world != nullptr; }
  // Moved by the simulation now: in the world and not kinematic.
  bool IsSimulated() const { return _world != nullptr && !_isKinematic; }

  // lifecycle
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  bool _isKinematic = false;
  bool _useGravity = true;
  float _mass = 1.0f;
  Vector3 _velocity{0, 0, 0};  // kept here while no simulated body exists
  Vector3 _angularVelocity{0, 0, 0};

  PhysicsWorld* _world = nullptr;
  std::size_t _worldIndex = 0;      // its place in the world's list
  btRigidBody* _body = nullptr;     // the world's, lent while simulated
  std::uint64_t _writtenStamp = 0;  // the transform's stamp right after the world wrote the pose
};

}  // namespace engine
