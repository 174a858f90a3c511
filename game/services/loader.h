// The start-up scene's loader: once the service wrapper is ready it loads the main scene by name,
// replacing the start-up scene (the services object survives the change).
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace game {

class Loader : public engine::Component {
 public:
  // authored: the scene to load once the wrapper is ready
  std::string MainSceneName;

  void Awake() override;

 private:
  void OnQoCoreInitialized();
  engine::Subscription _ready;
};

}  // namespace game
