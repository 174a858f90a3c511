// The two screens that follow the stage flow: the main menu and the gameplay screen.
#include "engine/scene/game_object.h"
#include "game/stages/stages_controller.h"
#include "game/ui/gameplay_window.h"
#include "game/ui/main_menu_window.h"
#include "game/ui/skip_level_button.h"
#include "game/ui/window.h"

namespace game {

void MainMenuWindow::Awake() {
  _targetWindow = gameObject().GetComponent<Window>();
  if (_targetWindow == nullptr) return;
  _subscriptions += StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig&) {
    _targetWindow->Open();
    // A click on the skip button turns its own object off, so it needs this explicit call to come
    // back when a video can be offered.
    if (auto* skip = gameObject().GetComponentInChildren<SkipLevelButton>(true)) skip->Refresh();
  });
  // StageStarted drives both screens: it closes this one and opens the gameplay one below.
  _subscriptions +=
      StagesController::StageStarted.Subscribe([this](int, const StageConfig&) { _targetWindow->Close(); });
}

void GameplayWindow::Awake() {
  _targetWindow = gameObject().GetComponent<Window>();
  // Looked up once and allowed to be missing: the window still opens and closes without a skip
  // button.
  _rvButton = gameObject().GetComponentInChildren<SkipLevelButton>(true);
  if (_targetWindow == nullptr) return;
  _subscriptions += StagesController::StageStarted.Subscribe([this](int, const StageConfig&) {
    _targetWindow->Open();
    if (_rvButton != nullptr) _rvButton->Refresh();
  });
  // The outcome flags are ignored, so a failure closes the screen just as a success does.
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool, bool) { _targetWindow->Close(); });
}

}  // namespace game
