/*
 * Waits for QoWrapperReady and then asks for the scene change; an empty scene name gives an error
 * line in place of a load.
 */
#include "game/services/loader.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/services/qo_wrapper.h"

namespace game {

void Loader::Awake() {
  engine::Log::Info("Loader Awake Setup finished");
  _ready = QoWrapper::QoWrapperReady.Subscribe([this] { OnQoCoreInitialized(); });
}

void Loader::OnQoCoreInitialized() {
  engine::Log::Info("OnQoCoreInitialized: QoPCore Entering");
  if (MainSceneName.empty()) {
    // It stays subscribed: the game stays in the start-up scene.
    engine::Log::Error("Loader::OnQoPCoreInitialize:: Missing Main Scene Name in Loader");
  } else {
    engine::Application::LoadScene(MainSceneName);
    // Dropped once the load has been requested, so a further ready signal cannot load the scene
    // again.
    _ready.Reset();
  }
  engine::Log::Info("OnQoCoreInitialized: QoPCore Exiting");
}

}  // namespace game
