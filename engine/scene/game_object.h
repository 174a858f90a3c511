// A scene object: a name, an active flag, a layer, a Transform and an ordered list of components.
// Objects are created by the Runtime (directly, from a template or by a scene) and destroyed at the
// end of the frame in which Destroy was asked; their children go with them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Runtime;

class GameObject {
 public:
  GameObject(Runtime& runtime, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // identity
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int Layer() const { return _layer; }
  void SetLayer(int layer);
  // Grows whenever any object's layer changes; physics uses it to notice a changed layer at once.
  static std::uint64_t LayerChanges();
  // Sets the layer of this object and every descendant.
  void SetLayerRecursively(int layer);
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Runtime& runtime() const { return *_runtime; }

  // activity
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  // Activating runs Awake (first time) and OnEnable; deactivating runs OnDisable and stops the
  // object's timed sequences. Children follow.
  void SetActive(bool active);
  bool IsBeingDestroyed() const { return _destroyRequested; }

  // components
  // Adds a component built from args; on an active object (outside a template build) its Awake and
  // OnEnable run before this returns.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_throwAsOwnClass = &detail::ThrowAsOwnClass<T, Component>;
    T& ref = *component;
    Attach(std::move(component), hooks::Of<T>(), detail::ClassId<T>());
    return ref;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& component : _components)
      if (T* found = ComponentAs<T>(*component); found && !component->_destroyed) return found;
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    AppendComponents(result);
    return result;
  }
  // Calls visit on each of them in turn, making no list; visit must not add or remove components.
  template <typename T, typename Visit>
  void ForEachComponent(Visit&& visit) const {
    for (const auto& component : _components)
      if (T* found = ComponentAs<T>(*component); found && !component->_destroyed) visit(*found);
  }

  // Depth first, this object first. Inactive objects are searched only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (Transform* child : _transform.Children())
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    AppendComponentsInChildren(result, includeInactive);
    return result;
  }
  // The same, added to the end of a list the caller keeps, so a hot path allocates nothing.
  template <typename T>
  void AppendComponentsInChildren(std::vector<T*>& results, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    AppendComponents(results);
    for (Transform* child : _transform.Children())
      child->gameObject().AppendComponentsInChildren(results, includeInactive);
  }

  // This object, then its parent, and so on up.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t != nullptr; t = t->Parent())
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class Runtime;
  friend class Component;
  friend class Transform;

  template <typename T>
  void AppendComponents(std::vector<T*>& out) const {
    for (const auto& component : _components)
      if (T* found = ComponentAs<T>(*component); found && !component->_destroyed) out.push_back(found);
  }

  static constexpr std::size_t kTypicalComponents = 4;
  void Attach(std::unique_ptr<Component> component, std::uint8_t hooks, std::uint32_t typeId);
  // Runs the activation or deactivation hooks after the hierarchy's activity changed.
  void PropagateActivity(bool nowActive);

  Runtime* _runtime;
  std::string _name;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  int _layer = 0;
  bool _activeSelf = true;
  bool _destroyRequested = false;
  bool _persistent = false;  // survives scene changes
  std::size_t _poolIndex = 0;
};

}  // namespace engine
