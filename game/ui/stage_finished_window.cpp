/*
 * Opens its window a fixed delay after each finish and closes it at the next stage request. It
 * passes the window's Opened on as a static channel, so listeners such as the touch shield need no
 * pointer to this object.
 */
#include "game/ui/stage_finished_window.h"

#include "engine/scene/game_object.h"
#include "game/stages/stages_controller.h"
#include "game/ui/window.h"

namespace game {

void StageFinishedWindow::Awake() {
  _targetWindow = gameObject().GetComponent<Window>();
  if (_targetWindow == nullptr) return;
  _subscriptions += _targetWindow->Opened.Subscribe([] { BecameActive.Raise(); });
  _subscriptions +=
      StagesController::StageFinished.Subscribe([this](int, bool, bool) { _targetWindow->Open(kOpenDelay); });
  _subscriptions +=
      StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig&) { OnStageSpawnRequested(); });
}

void StageFinishedWindow::OnStageSpawnRequested() {
  if (_firstLaunch) {
    _firstLaunch = false;
    return;
  }
  _targetWindow->Close();
}

}  // namespace game
