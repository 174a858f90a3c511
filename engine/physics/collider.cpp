/*
 * Turns each collider's local size and centre into a world shape, and tells the PhysicsWorld when
 * that shape or its trigger state changes. Size and centre setters go through ShapeChanged, which
 * marks the collider dirty and notifies the world if there is one. ShapeInWorld and WorldBounds
 * compute from the current transform through the subclass's PlaceShape, not from the stored
 * placement.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

struct Frame {
  Vector3 axes[3];  // unit axes of the object in the world
  Vector3 scale;    // length of each axis before normalising
};

// Scale comes out as lengths, so it is never negative; a mirrored axis shows as a reversed
// direction instead.
Frame FrameOf(const Matrix4& m) {
  Frame frame;
  for (int i = 0; i < 3; ++i) {
    const Vector3 column(m[i]);
    frame.scale[i] = glm::length(column);
    frame.axes[i] = Normalized(column);
  }
  return frame;
}

Vector3 PlacePoint(const Matrix4& m, const Vector3& local) { return Vector3(m * Vector4(local, 1.0f)); }

}  // namespace

GameObject& Collision::gameObject() const { return collider->gameObject(); }

// ------------------------------------------------------------------------------------ Collider

void Collider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool isTrigger) {
  if (_isTrigger == isTrigger) return;
  _isTrigger = isTrigger;
  if (_world != nullptr) _world->Refresh(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  // The walk starts at the collider's own object. A body that is not in the world is passed over,
  // so one higher up can still be found.
  for (const Transform* t = &transform(); t != nullptr; t = t->Parent())
    for (const auto& component : t->gameObject().Components())
      if (auto* body = ComponentAs<Rigidbody>(*component); body != nullptr && body->InWorld()) return body;
  return nullptr;
}

WorldShape Collider::ShapeInWorld() const { return PlaceShape(transform().LocalToWorld()); }

Bounds Collider::WorldBounds() const {
  const WorldShape shape = ShapeInWorld();
  return Bounds::FromMinMax(shape.AabbMin(), shape.AabbMax());
}

void Collider::OnEnable() { PhysicsWorld::Of(gameObject().runtime()).Register(*this); }

void Collider::OnDisable() {
  if (_world != nullptr) _world->Unregister(*this);
}

Collider::~Collider() {
  // The derived part is already destroyed here, so nothing reached from this call may use
  // PlaceShape.
  if (_world != nullptr) _world->Forget(*this);
}

void Collider::ShapeChanged() {
  _shapeDirty = true;
  if (_world != nullptr) _world->ShapeChanged();
}

// ---------------------------------------------------------------------------------- the shapes

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

WorldShape SphereCollider::PlaceShape(const Matrix4& localToWorld) const {
  // Only the largest axis scale matters for a sphere; no need to normalise the axes.
  float largest = 0;
  for (int i = 0; i < 3; ++i) {
    const Vector3 column(localToWorld[i]);
    largest = std::max(largest, glm::dot(column, column));
  }
  // Squared lengths were compared, so one root is enough: scale (1, 2, 3) leaves 9, and radius 0.5
  // becomes 1.5.
  return WorldShape::Sphere(PlacePoint(localToWorld, Center()), std::abs(_radius) * std::sqrt(largest));
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  _direction = direction >= 0 && direction <= 2 ? direction : 1;
  ShapeChanged();
}

WorldShape CapsuleCollider::PlaceShape(const Matrix4& localToWorld) const {
  const Frame frame = FrameOf(localToWorld);
  // The constructor stores the direction unchecked, so it is limited again before it indexes the
  // axes.
  const int axis = _direction >= 0 && _direction <= 2 ? _direction : 1;
  float acrossScale = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) acrossScale = std::max(acrossScale, frame.scale[i]);
  const float radius = std::abs(_radius) * acrossScale;
  // Half the distance between the cap centres. Height 2 and radius 0.5 at scale 1 give 0.5;
  // doubling only the x scale of a y capsule makes the radius 1 and this 0, a sphere.
  const float halfCore = std::max(0.0f, std::abs(_height) * frame.scale[axis] * 0.5f - radius);
  const Vector3 centre = PlacePoint(localToWorld, Center());
  const Vector3 offset = frame.axes[axis] * halfCore;
  return WorldShape::Capsule(centre - offset, centre + offset, radius);
}

void BoxCollider::SetSize(const Vector3& size) {
  _size = size;
  ShapeChanged();
}

WorldShape BoxCollider::PlaceShape(const Matrix4& localToWorld) const {
  const Frame frame = FrameOf(localToWorld);
  // Size is the full edge length, hence the half: size 2 at scale 3 reaches 3 from the centre.
  return WorldShape::Box(PlacePoint(localToWorld, Center()), frame.axes, glm::abs(_size) * frame.scale * 0.5f);
}

}  // namespace engine
