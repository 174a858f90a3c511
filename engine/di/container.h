// The dependency-injection container: one instance per type, bound by installers before any game
// component is created and resolved by components when they are created (in Awake).
// Resolving a type that nobody bound is a programming error and stops with its name.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/class_id.h"

namespace engine {

class Container {
 public:
  // Binds the single instance of T; binding T again replaces it (an installer chose another asset).
  template <typename T>
  T& BindInstance(std::shared_ptr<T> instance) {
    T& ref = *instance;
    _bindings[detail::ClassId<T>()] = std::static_pointer_cast<void>(std::move(instance));
    return ref;
  }

  // The bound instance; aborts with the type's name when T was never bound.
  template <typename T>
  T& Resolve() const {
    if (T* found = TryResolve<T>()) return *found;
    Missing(detail::MangledClassName<T>());
  }

  template <typename T>
  T* TryResolve() const {
    auto it = _bindings.find(detail::ClassId<T>());
    return it == _bindings.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  template <typename T>
  bool Has() const {
    return _bindings.count(detail::ClassId<T>()) > 0;
  }

  void Clear() { _bindings.clear(); }
  std::size_t Size() const { return _bindings.size(); }

 private:
  [[noreturn]] static void Missing(const char* typeName);
  std::unordered_map<std::uint32_t, std::shared_ptr<void>> _bindings;  // by class id
};

// An installer binds one configuration asset (choosing between two by a feature flag where the
// game says so). Installers run in order when the container is built.
class Installer {
 public:
  virtual ~Installer() = default;
  virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine
