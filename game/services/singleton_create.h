// The base of components of which one instance should exist (the wrapper, the A/B tests, the
// network watch). A derived class names itself with `static constexpr const char* kTypeName`
// ("game::QoWrapper"). The instance is found, or created on a new object, by the first Instance
// read; a second live one is destroyed with an error. The slot is cleared when its component
// goes, so a later run (or test) never reads a destroyed instance.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace game {

template <typename T>
class SingletonCreate : public engine::Component {
 public:
  static inline const std::string errorMessage = "More than 1 singleton exists: ";

  // True in a development build of the game.
  static bool Verbose() { return engine::Application::IsDevelopmentBuild(); }
  // The type's name after its namespace ("QoWrapper").
  static std::string classnameWithoutNamespace() {
    const std::string full = T::kTypeName;
    const auto cut = full.rfind("::");
    return cut == std::string::npos ? full : full.substr(cut + 2);
  }

  // The known instance; with none, the first live one found (others are destroyed), or a new one.
  static T* Instance() {
    if (instance != nullptr) return instance;
    engine::Runtime& runtime = engine::Runtime::Current();
    const std::vector<T*> found = runtime.FindObjectsOfType<T>();
    if (found.size() >= 2) {
      instance = found.front();
      for (std::size_t i = 1; i < found.size(); ++i) runtime.Destroy(found[i]->gameObject());
      engine::Log::Error(errorMessage + T::kTypeName);
    } else if (found.size() == 1) {
      instance = found.front();
    } else {
      if (Verbose()) engine::Log::Info("SingletonCreate: Create " + classnameWithoutNamespace());
      engine::GameObject& object = runtime.CreateObject(T::kTypeName);
      object.SetName(classnameWithoutNamespace());
      instance = &object.AddComponent<T>();
    }
    return instance;
  }
  // The slot as it stands, without finding or creating (tests, and callers that must not create).
  static T* Existing() { return instance; }

  // Does nothing; derived classes may give it work.
  virtual void Init() {}

  // The single-instance check, for derived classes that call it when created: a second instance
  // destroys its own object, the first one survives scene changes.
  void Awake() override {
    if (instance != nullptr && instance != this) {
      engine::Log::Error(errorMessage + T::kTypeName);
      engine::Destroy(gameObject());
      return;
    }
    instance = static_cast<T*>(this);
    engine::DontDestroyOnLoad(gameObject());
  }

  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  static inline T* instance = nullptr;
};

}  // namespace game
