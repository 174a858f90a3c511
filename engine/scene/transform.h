// Where an object is: parent and children, local pose (position, rotation, scale) and the world
// pose derived from it. World matrices are cached and recomputed only after a change up the chain.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_owner; }

  // hierarchy
  Transform* Parent() const { return _parent; }
  // keepWorld = true keeps the world pose (the local pose is recomputed); false keeps the local pose.
  void SetParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& Children() const { return _children; }
  std::size_t ChildCount() const { return _children.size(); }
  Transform* GetChild(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // A direct child by name, or a path of names separated by '/'; nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  Transform& Root();

  // local pose
  const Vector3& LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& position);
  const Quaternion& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& rotation);
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);
  const Vector3& LocalScale() const { return _localScale; }
  void SetLocalScale(const Vector3& scale);
  void SetLocalPose(const Vector3& position, const Quaternion& rotation);

  // world pose
  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 LossyScale() const;
  const Matrix4& LocalToWorld() const;
  Matrix4 WorldToLocal() const;

  Vector3 Forward() const;
  Vector3 Right() const;
  Vector3 Up() const;

  // conversions
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;  // rotation only
  Vector3 InverseTransformDirection(const Vector3& world) const;
  Vector3 TransformVector(const Vector3& local) const;  // rotation and scale

  void Translate(const Vector3& delta, bool inWorldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = vec3::up);

  // Grows whenever this transform's world pose may have changed; physics uses it to skip still colliders.
  std::uint64_t ChangeStamp() const;
  // The newest stamp any transform took; unchanged means no transform moved in the meantime.
  static std::uint64_t LatestChangeStamp();

 private:
  friend class GameObject;
  friend class Runtime;
  void MarkWorldDirty();
  void DetachFromParent();
  void RecomputeWorld() const;

  GameObject* _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition{0, 0, 0};
  Quaternion _localRotation{1, 0, 0, 0};
  Vector3 _localScale{1, 1, 1};
  mutable Matrix4 _world{1.0f};
  mutable Quaternion _worldRotation{1, 0, 0, 0};
  mutable bool _worldDirty = true;
  std::uint64_t _changeStamp = 1;
};

}  // namespace engine
