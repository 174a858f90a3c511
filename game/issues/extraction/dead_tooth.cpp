#include "game/issues/extraction/dead_tooth.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/client/stress_controller.h"
#include "game/config/dead_tooth_config.h"
#include "game/issues/skin_choice.h"
#include "game/teeth/tooth.h"
#include "game/ui/skip_level_button.h"

namespace game {

namespace {
// Once skipped, each drag phase runs by itself at this many screen widths per frame.
constexpr float kSkippedDragDelta = 0.1f;
}  // namespace

void DeadTooth::Awake() {
  _config = &gameObject().runtime().container().Resolve<DeadToothConfig>();
  _parentTooth = gameObject().GetComponentInParent<Tooth>();
  _transformCached = &transform();
  _renderer = gameObject().GetComponentInChildren<engine::Renderer>(true);
  if (extractorView) extractorView->SetActive(false);
  _subscriptions += Tooth::ReadyToClean.Subscribe(
      [this](Tooth& tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); });
  _subscriptions += SkipLevelButton::SkipLevelRequested.Subscribe([this] { OnSkipRequtested(); });
  _subscriptions += StressController::LimitReached.Subscribe([this] { OnLimitReached(); });
}

void DeadTooth::OnToothReadyToClean(Tooth& tooth, ToothIssueDefinition issue) {
  if (issue == ToothIssueDefinition::Decay && &tooth == _parentTooth &&
      tooth.CheckIfAffectedByIssue(ToothIssueDefinition::Decay))
    _canBeCleaned = true;
}

void DeadTooth::OnTriggerEnter(engine::Collider& /*other*/) {
  if (!_canBeCleaned || _isFixed) return;
  if (extractorView) extractorView->SetActive(true);
  _removingStarted = true;
  RemovingStarted.Raise();
}

void DeadTooth::Update() {
  if (!_canBeCleaned || _isFixed) return;
  if (_removingStarted) ExtractionStep();
  // The last step may have fixed the tooth; it then stays as the push left it.
  if (!_isFixed) Pose();
}

// A pull cut short by a skip or the stress limit finishes by itself; when the face leaves before
// it is done, it finishes at once, so the tooth never comes back half pulled.
void DeadTooth::OnDisable() {
  if (!_isSkipped || !_removingStarted || _isFixed) return;
  TakeSelectedSkin();
  Finish();
}

void DeadTooth::ExtractionStep() {
  ReadDrag();
  if (_isSkipped) _dragDelta = kSkippedDragDelta;
  if (!_isPulled) {
    Pull();
  } else if (!_isReplaced) {
    Replace();
  } else if (_pullingProgress > 0) {
    Push();
  }
}

void DeadTooth::ReadDrag() {
  using engine::Input;
  if (Input::FingerHeld()) {
    const engine::Vector2 position = Input::FingerPosition();
    if (_hasMousePosition) {
      const int width = engine::Screen::Width();
      _dragDelta = width > 0 ? glm::length(position - _previousMousePosition) / static_cast<float>(width) : 0;
    } else {
      _hasMousePosition = true;
    }
    _previousMousePosition = position;
  } else if (Input::FingerLifted()) {
    // A press elsewhere later must not count the jump between the two places.
    _dragDelta = 0;
    _hasMousePosition = false;
  }
}

void DeadTooth::Pull() {
  _pullingProgress = engine::mathf::Clamp01(_pullingProgress + _dragDelta * _config->pullingSpeed);
  _totalProgress = _pullingProgress * 0.5f;
  ProgressChanged.Raise(_totalProgress);
  if (_pullingProgress < 1) return;
  _isPulled = true;
  // The new tooth comes back to where the tooth belongs, not where the stage's distortion put it.
  if (_parentTooth) _parentTooth->RepairPositionAndRotationInstant();
  if (pulledBurst) pulledBurst->Play();
  Pulled.Raise();
}

void DeadTooth::Replace() {
  _animationProgress += engine::Time::DeltaTime() * _config->replaceAnimationSpeed * (_isSkipped ? 2.0f : 1.0f);
  // Out of sight at the swing's far end, the tooth takes the skin selected at that moment.
  if (_animationProgress >= 0.5f) TakeSelectedSkin();
  if (_animationProgress < 1) return;
  _animationProgress = 1;
  _isReplaced = true;
}

void DeadTooth::TakeSelectedSkin() {
  if (_materialReplaced || !_renderer) return;
  _materialReplaced = true;
  _renderer->SetSharedMaterial(SkinChoice::ToothMaterial());
  if (decayMarks) decayMarks->SetActive(false);
}

void DeadTooth::Push() {
  _pullingProgress = engine::mathf::Clamp01(_pullingProgress - _dragDelta * _config->pullingSpeed);
  _totalProgress = 1 - _pullingProgress * 0.5f;
  ProgressChanged.Raise(_totalProgress);
  if (_pullingProgress <= 0) Finish();
}

void DeadTooth::Finish() {
  _isFixed = true;
  if (extractorView) extractorView->SetActive(false);
  _transformCached->SetLocalPose(engine::vec3::zero, engine::Identity());
  Removed.Raise();
  if (_parentTooth) _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::Decay);
}

void DeadTooth::Pose() {
  const engine::Vector3 right = engine::vec3::right;
  if (_pullingProgress == 0) {
    const float angle = std::sin(static_cast<float>(engine::Time::SinceStart()) * _config->idleShakeFrequency) *
                        _config->idleShakeAmplitude;
    _transformCached->SetLocalRotation(engine::AngleAxis(angle, right));
    return;
  }
  const float p = _pullingProgress;
  const float angle = std::sin(p * _config->pullingShakeFrequency) * _config->pullingShakeAmplitude * (1 - p);
  _transformCached->SetLocalRotation(engine::AngleAxis(angle, right));
  _transformCached->SetLocalPosition(
      {0, -p * _config->pullingHeight, -std::sin(_animationProgress * engine::mathf::Pi) * kAnimationAmount});
}

}  // namespace game
