// The stage-finished screen's burst and its touch shield.
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_particles.h"
#include "game/stages/stages_controller.h"
#include "game/ui/stage_finished_particle_system.h"
#include "game/ui/stage_finished_window.h"
#include "game/ui/touch_block.h"

namespace game {

void StageFinishedParticleSystem::Awake() {
  _particleSystem = gameObject().GetComponent<engine::ui::CanvasParticles>();
  // Only arms the countdown; Update fires the burst. A second success before then restarts the
  // wait instead of adding a burst.
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool success, bool) {
    if (!success) return;
    _readyToBlink = true;
    // The default 3.2 seconds ends 0.2 seconds after the finished window's 3 second open delay.
    _blinkTimer = stageFinishedDelay;
  });
}

void StageFinishedParticleSystem::Update() {
  if (!_readyToBlink) return;
  _blinkTimer -= engine::Time::DeltaTime();
  if (_blinkTimer > 0) return;
  // Disarmed first, so one finish gives one burst.
  _readyToBlink = false;
  if (_particleSystem != nullptr) _particleSystem->Burst(burstCount);
}

void TouchBlock::Awake() {
  _cg = gameObject().GetComponent<engine::ui::CanvasGroup>();
  // Toggle uses the group without a null check, so one is added when the object has none.
  if (_cg == nullptr) _cg = &gameObject().AddComponent<engine::ui::CanvasGroup>();
  Toggle(false);
  // The shield covers the gap between the finish and the finished screen being fully open,
  // whatever the outcome; BecameActive takes it down again.
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool, bool) { Toggle(true); });
  _subscriptions += StageFinishedWindow::BecameActive.Subscribe([this] { Toggle(false); });
}

void TouchBlock::Toggle(bool on) {
  _on = on;
  _cg->SetAlpha(on ? 1 : 0);
  _cg->SetInteractable(on);
  _cg->SetBlocksRaycasts(on);
}

}  // namespace game
