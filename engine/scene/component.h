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
#include <vector>

#include "engine/core/channel.h"
#include "engine/core/class_id.h"
#include "engine/scene/coroutine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Component;

namespace detail {
struct RunningRoutine;
template <typename T>
bool IsA(Component& component);
}  // namespace detail

// The component as a T (its own class or a base of it), or nullptr. Costs one compare for the
// component's own class; a base class is looked up in a table filled once per class.
template <typename T>
T* ComponentAs(Component& component);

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
  // True once it has been destroyed (OnDestroy ran); it hears no more hooks.
  bool IsDestroyed() const { return _destroyed; }
  // True from the moment Destroy was asked for this component or its object.
  bool IsBeingDestroyed() const { return _destroyRequested; }

  // timed sequences owned by this component
  CoroutineId StartCoroutine(Routine routine);
  // Keeps the runtime's record for one sequence of this component ready while it lives, so starting
  // one in play takes no memory; for components made with a stage, asked from Awake. Make the
  // Routine ahead too: its frame is taken when it is made.
  void KeepCoroutineRoom();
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
  template <typename T>
  friend T* ComponentAs(Component& component);
  template <typename T>
  friend bool detail::IsA(Component& component);
  friend const char* MangledClassName(Component& component);

  GameObject* _owner = nullptr;
  detail::RunningRoutine* _routines = nullptr;                    // the timed sequences it runs, newest first
  std::uint32_t _typeId = 0;                                      // its own class, set when it is added
  detail::OwnClassThrower<Component> _throwAsOwnClass = nullptr;  // set with _typeId
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _destroyRequested = false;
  bool _destroyed = false;
  bool _keepsCoroutineRoom = false;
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

namespace detail {
template <typename T>
bool IsA(Component& component) {
  return IsA<T>(component._typeId, component._throwAsOwnClass, component);
}
}  // namespace detail

template <typename T>
T* ComponentAs(Component& component) {
  if constexpr (std::is_same_v<T, Component>) {
    return &component;
  } else if constexpr (!std::is_base_of_v<Component, T>) {
    return detail::CaughtAs<T>(component._throwAsOwnClass, component);  // an interface beside Component
  } else {
    if (component._typeId == detail::ClassId<T>()) return static_cast<T*>(&component);
    if constexpr (std::is_final_v<T>) return nullptr;
    return detail::IsA<T>(component) ? static_cast<T*>(&component) : nullptr;
  }
}

// The mangled name of the component's own class ("N4game15StartGameButtonE").
const char* MangledClassName(Component& component);

}  // namespace engine
