// The base of every behaviour on a scene object. The runtime calls the hooks in a fixed order:
//   Awake (when created and active) -> OnEnable -> Start (once, before the first Update, after every
//   object created in the same frame has had Awake) -> FixedUpdate / contacts / Update / LateUpdate
//   every frame while active and enabled -> OnDisable -> OnDestroy.
// The hooks are public so the runtime can tell at compile time which ones a class overrides: a
// component that does not override Update costs nothing per frame. Game code never calls them.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/channel.h"
#include "engine/scene/coroutine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // owner
  GameObject& gameObject() const { return *_owner; }
  Transform& transform() const;

  // enabled flag (the object's own active flag is separate)
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // True from the moment Destroy was asked for this component or its object.
  bool IsBeingDestroyed() const { return _destroyRequested; }

  // timed sequences owned by this component
  CoroutineId StartCoroutine(Routine routine);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();

  // lifecycle hooks, called by the runtime
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // contact hooks, called by the physics world for the components of both objects
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

 protected:
  // Handlers this component subscribed; emptied when it is destroyed, so none outlives it.
  Subscriptions _subscriptions;

 private:
  friend class GameObject;
  friend class Runtime;

  GameObject* _owner = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _destroyRequested = false;
  bool _destroyed = false;
  std::uint8_t _hooks = 0;  // which per-frame hooks the concrete class overrides
};

// Which per-frame hooks a concrete component class overrides, worked out at compile time.
namespace hooks {
inline constexpr std::uint8_t kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4;

template <typename T>
constexpr std::uint8_t Of() {
  std::uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) mask |= kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) mask |= kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) mask |= kLateUpdate;
  return mask;
}
}  // namespace hooks

}  // namespace engine
