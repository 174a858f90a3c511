/*
 * Three components answer the same change of task, each with its own timing. The label empties at
 * once and is written after a second, the panel is switched off for half a second between tasks,
 * and the sparkles switch at once and then run on frame time. A panel that comes back therefore
 * has no text for another half second. Each looks up its target on its own object in Awake and
 * does nothing when there is none.
 */
#include "game/ui/task_labels.h"

#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_particles.h"
#include "engine/ui/text.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"

namespace game {

using Issue = ToothIssueDefinition;

// ---- TaskDescriptionLabelController

const char* TaskDescriptionLabelController::TextFor(Issue issue) {
  switch (issue) {
    case Issue::Plaque:
      return _plaqueText;
    case Issue::Caries:
      return _cariesText;
    case Issue::Decay:
      return _decayText;
    case Issue::GoldenGrill:
      return _goldenFrillsText;
    case Issue::Braces:
      return _bracesText;
    case Issue::Engravings:
      return _engraveText;
    case Issue::ShapeChange:
      return _sharpenText;
    case Issue::None:
    case Issue::Destruction:
      break;
  }
  // An empty string and not a null pointer, because the result goes straight to the label.
  return "";
}

void TaskDescriptionLabelController::Awake() {
  _label = gameObject().GetComponent<engine::ui::Text>();
  _subscriptions += StagesController::StageStarted.Subscribe([this](int, const StageConfig&) { OnStageStared(); });
  _subscriptions += TeethController::AllTeethFixed.Subscribe([this] { SetText(""); });
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](Issue current, Issue, int) { StartCoroutine(ChangeTaskTextWithDelay(current)); });
}

void TaskDescriptionLabelController::OnStageStared() { SetText(""); }

// Several may run at once (quick changes); each writes its own kind's text when its second is up.
engine::Routine TaskDescriptionLabelController::ChangeTaskTextWithDelay(Issue current) {
  // Cleared before the wait, so the finished task's line does not stand over the next task.
  SetText("");
  co_await engine::Seconds{kTextDelay};
  SetText(TextFor(current));
}

void TaskDescriptionLabelController::SetText(const char* text) {
  if (_label != nullptr) _label->SetText(text);
}

// ---- TaskAnimationController

void TaskAnimationController::Awake() {
  _animator = gameObject().GetComponent<engine::Animator>();
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](Issue current, Issue previous, int) { OnCleaningStageChanged(current, previous); });
}

// None to Plaque shows the panel, Plaque to Caries hides it for a moment, and Caries to None hides
// it until the next stage.
void TaskAnimationController::OnCleaningStageChanged(Issue current, Issue previous) {
  if (_animator == nullptr) return;
  StopCoroutine(_moment);
  if (previous == Issue::None) {
    _animator->SetBool(kShowing, true);
  } else if (current == Issue::None) {
    _animator->SetBool(kShowing, false);
  } else {
    _moment = StartCoroutine(HideForAMoment());
  }
}

engine::Routine TaskAnimationController::HideForAMoment() {
  // The animator is not tested here because the caller has already returned when it is null. A
  // change during the pause starts it anew: two changes 0.3 s apart keep the panel off for 0.8 s.
  _animator->SetBool(kShowing, false);
  co_await engine::Seconds{kHiddenBetweenTasks};
  _animator->SetBool(kShowing, true);
}

// ---- TaskShineParticles

void TaskShineParticles::Awake() {
  _particles = gameObject().GetComponent<engine::ui::CanvasParticles>();
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](Issue current, Issue, int) { _playing = current == Issue::GoldenGrill || current == Issue::Engravings; });
}

void TaskShineParticles::Update() {
  if (!_playing || _particles == nullptr) return;
  _untilBurst -= engine::Time::DeltaTime();
  if (_untilBurst > 0) return;
  // The wait restarts in full, so a long frame gives one burst and not several to catch up. At 5 a
  // second it is 0.2 s; burstsPerSecond has to stay above 0.
  _untilBurst = 1 / burstsPerSecond;
  _particles->Burst(particlesPerBurst);
}

}  // namespace game
