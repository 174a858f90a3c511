/*
 * Keeps a body's velocities in its own fields and, while the physics world lends it a Bullet body,
 * in that body too. Reads prefer the Bullet body, since the simulation changes it between calls;
 * velocity writes go to both and wake it. Changes of mode, gravity or mass are stored here and
 * then handed to the world to apply. OnEnable enters the world and OnDisable leaves it.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The world lists its bodies by raw pointer, so one destroyed while still listed has to tell it
  // first.
  if (_world != nullptr) _world->ForgetBody(*this);
}

void Rigidbody::SetKinematic(bool isKinematic) {
  if (_isKinematic == isKinematic) return;
  _isKinematic = isKinematic;
  if (isKinematic) _velocity = _angularVelocity = vec3::zero;
  if (_world != nullptr) _world->BodyModeChanged(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  // Having a Bullet body implies having a world, so _world needs no check here.
  if (_body) _world->ApplyGravity(*this);
}

void Rigidbody::SetMass(float mass) {
  _mass = std::max(mass, 1e-6f);
  if (_body) _world->ApplyMass(*this);
}

Vector3 Rigidbody::Velocity() const { return _body ? FromBullet(_body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  _velocity = velocity;
  if (!_body) return;
  _body->setLinearVelocity(ToBullet(velocity));
  // Bullet does not move a sleeping body, so without this the new velocity would have no effect.
  _body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
  return _body ? FromBullet(_body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  _angularVelocity = angularVelocity;
  if (!_body) return;
  _body->setAngularVelocity(ToBullet(angularVelocity));
  _body->activate(true);
}

void Rigidbody::AddForce(const Vector3& amount, ForceMode mode) {
  if (!IsSimulated()) return;
  // With mass 2, an impulse of (4, 0, 0) adds (2, 0, 0) to the velocity.
  SetVelocity(Velocity() + (mode == ForceMode::Impulse ? amount / _mass : amount));
}

void Rigidbody::AddTorque(const Vector3& amount, ForceMode mode) {
  if (!IsSimulated()) return;
  if (mode == ForceMode::VelocityChange) {
    SetAngularVelocity(AngularVelocity() + amount);
    return;
  }
  _body->applyTorqueImpulse(ToBullet(amount));
  _body->activate(true);
  // The change depends on Bullet's inertia, so the result is read back rather than worked out
  // here.
  _angularVelocity = FromBullet(_body->getAngularVelocity());
}

bool Rigidbody::IsSleeping() const { return _body && _body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
  if (_body) _body->activate(true);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(gameObject().runtime()).AddBody(*this); }

void Rigidbody::OnDisable() {
  if (_world != nullptr) _world->RemoveBody(*this);
}

}  // namespace engine
