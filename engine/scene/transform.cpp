/*
 * Stores each transform's pose relative to its parent and derives the world matrix and rotation
 * from it on demand. Setters write the local values and call MarkWorldDirty, which spreads through
 * the subtree; the next world read recomputes, cleaning dirty ancestors first. World-space setters
 * convert into the parent's space and go through the local ones. A counter shared by the
 * transforms stamps every change, so a reader can compare stamps to learn what moved since it last
 * looked.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace engine {

namespace {
std::uint64_t g_changeCounter = 1;
}

// Recomputing cleans the ancestors first, so a clean transform never sits below a dirty one. Three
// setters in a row on a parent therefore walk its children at most once; the later calls only
// renew its own stamp.
void Transform::MarkWorldDirty() {
  _changeStamp = ++g_changeCounter;
  // A dirty transform's descendants are dirty too, and none has been looked at since (that would
  // have cleaned this one), so their stamps are already newer than any reader's last look.
  if (_worldDirty) return;
  _worldDirty = true;
  for (Transform* child : _children) child->MarkWorldDirty();
}

std::uint64_t Transform::ChangeStamp() const { return _changeStamp; }

std::uint64_t Transform::LatestChangeStamp() { return g_changeCounter; }

// Only unlinks: the local pose, dirty flag and activity stay as they were, and SetParent takes
// care of those itself.
void Transform::DetachFromParent() {
  if (_parent == nullptr) return;
  std::erase(_parent->_children, this);
  _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == _parent) return;
  // IsChildOf also answers true for the transform itself, so this refuses self-parenting as well.
  if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a cycle
  const bool wasActive = _owner->ActiveInHierarchy();
  // World values must be read before the link changes, since they are derived through the old
  // parent.
  const Vector3 worldPosition = Position();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();
  DetachFromParent();
  _parent = parent;
  if (_parent != nullptr) _parent->_children.push_back(this);
  if (keepWorld) {
    if (_parent == nullptr) {
      _localPosition = worldPosition;
      _localRotation = worldRotation;
      _localScale = worldScale;
    } else {
      _localPosition = _parent->InverseTransformPoint(worldPosition);
      // Takes the parent's turn out of the world rotation: about one shared axis, world 120
      // degrees under a parent at 90 leaves local 30.
      _localRotation = glm::normalize(glm::inverse(_parent->Rotation()) * worldRotation);
      const Vector3 parentScale = _parent->LossyScale();
      // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent's scale is
      // 0 gets 0 instead of a division by zero.
      _localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                     parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                     parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
    }
  }
  MarkWorldDirty();
  const bool nowActive = _owner->ActiveInHierarchy();
  // Comes last, so whatever reacts to the activity change sees the finished hierarchy and pose.
  if (wasActive != nowActive) _owner->PropagateActivity(nowActive);
}

int Transform::SiblingIndex() const {
  if (_parent == nullptr) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (_parent == nullptr) return;
  auto& siblings = _parent->_children;
  std::erase(siblings, this);
  // Clamped after the removal, so the index counts the other siblings: moving A in A, B, C to 2
  // gives B, C, A, and an index of 9 ends up the same.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

// The count still includes this transform, so it is one too high; SetSiblingIndex clamps it to the
// end.
void Transform::SetAsLastSibling() { SetSiblingIndex(_parent ? static_cast<int>(_parent->_children.size()) : 0); }

Transform* Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : _children) {
    if (child->gameObject().Name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // If the rest of the path fails under one child, later siblings with the same name are still
    // tried: "Arm/Hand" finds Hand under the second Arm if the first has none.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent != nullptr) t = t->_parent;
  return *t;
}

void Transform::SetLocalPosition(const Vector3& position) {
  _localPosition = position;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  _localRotation = glm::normalize(rotation);
  MarkWorldDirty();
}

Vector3 Transform::LocalEulerAngles() const { return engine::EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

void Transform::SetLocalScale(const Vector3& scale) {
  _localScale = scale;
  MarkWorldDirty();
}

void Transform::SetLocalPose(const Vector3& position, const Quaternion& rotation) {
  _localPosition = position;
  _localRotation = glm::normalize(rotation);
  MarkWorldDirty();
}

void Transform::RecomputeWorld() const {
  const Matrix4 local = TRS(_localPosition, _localRotation, _localScale);
  if (_parent != nullptr) {
    // Asking the parent recomputes it first if it is dirty, so the recursion climbs as far as the
    // nearest clean ancestor.
    _world = _parent->LocalToWorld() * local;
    // Rotation is multiplied separately because the matrix also carries scale, which would distort
    // a rotation read back from it.
    _worldRotation = glm::normalize(_parent->Rotation() * _localRotation);
  } else {
    _world = local;
    _worldRotation = _localRotation;
  }
  _worldDirty = false;
}

// Returns a reference to the cache, which a recompute overwrites; copy it to keep an old pose.
// Even this const read may write the cache.
const Matrix4& Transform::LocalToWorld() const {
  if (_worldDirty) RecomputeWorld();
  return _world;
}

Matrix4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

// The matrix's fourth column holds the translation.
Vector3 Transform::Position() const { return Vector3(LocalToWorld()[3]); }

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
  if (_worldDirty) RecomputeWorld();
  return _worldRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
  SetLocalRotation(_parent != nullptr ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const { return engine::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  if (_parent == nullptr) {
    SetLocalPose(position, rotation);
    return;
  }
  SetLocalPose(_parent->InverseTransformPoint(position), glm::inverse(_parent->Rotation()) * rotation);
}

// Multiplies scales axis by axis up the chain on every call, without a cache. Rotations between
// levels are ignored, so the skew they can cause under uneven scale does not show here.
Vector3 Transform::LossyScale() const {
  const Vector3 parentScale = _parent != nullptr ? _parent->LossyScale() : vec3::one;
  return parentScale * _localScale;
}

Vector3 Transform::Forward() const { return Rotation() * vec3::forward; }
Vector3 Transform::Right() const { return Rotation() * vec3::right; }
Vector3 Transform::Up() const { return Rotation() * vec3::up; }

// The 1 in w applies the translation; TransformVector passes 0 to leave it out but keeps scale,
// while TransformDirection only rotates and so preserves length.
Vector3 Transform::TransformPoint(const Vector3& local) const { return Vector3(LocalToWorld() * Vector4(local, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return glm::inverse(Rotation()) * world; }
Vector3 Transform::TransformVector(const Vector3& local) const {
  return Vector3(LocalToWorld() * Vector4(local, 0.0f));
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
  // A local delta is rotated but not scaled, so a length of 1 moves 1 world unit even on an object
  // scaled by 5.
  SetPosition(Position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
  const Quaternion delta = Euler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (inWorldSpace)
    SetRotation(delta * Rotation());
  else
    SetLocalRotation(_localRotation * delta);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  const Vector3 direction = worldTarget - Position();
  // A target at practically the same position gives no direction, so the rotation stays as it is.
  if (glm::length(direction) > 1e-6f) SetRotation(LookRotation(direction, worldUp));
}

}  // namespace engine
