// Colliders: the shapes that touch, trigger and are hit by rays. A collider sits on any scene object
// and follows its transform; with a Rigidbody on its object or above it, it moves with that body,
// without one it is static (or moved by whatever moves its transform). Switching a collider off (or
// destroying it) ends all its contacts at once. Not here: meshes as colliders, per-collider material.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/physics/world_shape.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

struct btDbvtNode;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// What OnCollisionEnter hears: the other side of a contact between two solid colliders.
struct Collision {
  Collider* collider = nullptr;       // the other collider
  Rigidbody* rigidbody = nullptr;     // the body the other collider moves with, if any
  Vector3 point{0, 0, 0};             // where the two touch, world space
  Vector3 normal{0, 1, 0};            // unit, pointing from the other collider toward this one
  Vector3 relativeVelocity{0, 0, 0};  // this side's body velocity minus the other's
  GameObject& gameObject() const;     // the other collider's object
};

class Collider : public Component {
 public:
  // placement, in the object's local space
  const Vector3& Center() const { return _center; }
  void SetCenter(const Vector3& center);

  // A trigger reports overlaps (OnTriggerEnter / Stay / Exit) and never pushes anything.
  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool isTrigger);

  // The body this collider moves with: an enabled Rigidbody on its object or the nearest one above.
  Rigidbody* AttachedRigidbody() const;
  // The axis-aligned world box that holds the collider where its transform is now.
  Bounds WorldBounds() const;
  // The collider's shape placed in the world where its transform is now.
  WorldShape ShapeInWorld() const;

  // lifecycle: an enabled collider on an active object takes part in the world
  void OnEnable() override;
  void OnDisable() override;
  ~Collider() override;

 protected:
  // The shape placed by the object's local-to-world matrix, scale included.
  virtual WorldShape PlaceShape(const Matrix4& localToWorld) const = 0;
  // A size changed: the world places the shape again before its next step or query.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  Vector3 _center{0, 0, 0};
  bool _isTrigger = false;

  // the world's bookkeeping while registered
  PhysicsWorld* _world = nullptr;
  Transform* _transformCached = nullptr;
  btDbvtNode* _leaf = nullptr;  // in the world's tree for its layer and kind
  int _tree = -1;
  const Rigidbody* _bodyIdentity = nullptr;  // only compared, never followed
  WorldShape _placed;
  std::uint64_t _placedStamp = 0;
  std::uint32_t _slot = 0;
  std::uint32_t _serial = 0;
  std::uint32_t _contactCount = 0;  // pairs it is in; none means ending its contacts is free
  int _layer = 0;
  bool _simulated = false;  // its body is moved by the simulation
  bool _shapeDirty = true;
};

class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f) : _radius(radius) {}
  float Radius() const { return _radius; }
  // Takes effect for the next step and for queries made after it.
  void SetRadius(float radius);

 protected:
  WorldShape PlaceShape(const Matrix4& localToWorld) const override;

 private:
  float _radius;
};

// A capsule along one local axis (Unity's direction: 0 = x, 1 = y, 2 = z); the height includes the
// two caps, and a height below two radii leaves a sphere.
class CapsuleCollider final : public Collider {
 public:
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1)
      : _radius(radius), _height(height), _direction(direction) {}
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  int Direction() const { return _direction; }
  void SetDirection(int direction);  // 0, 1 or 2; anything else is taken as 1

 protected:
  WorldShape PlaceShape(const Matrix4& localToWorld) const override;

 private:
  float _radius;
  float _height;
  int _direction;
};

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(const Vector3& size = vec3::one) : _size(size) {}
  const Vector3& Size() const { return _size; }
  void SetSize(const Vector3& size);

 protected:
  WorldShape PlaceShape(const Matrix4& localToWorld) const override;

 private:
  Vector3 _size;
};

}  // namespace engine
