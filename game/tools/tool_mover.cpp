/*
 * Turns finger input into a yaw and a height, places the mover and its tip from them and publishes
 * the result. Each unlocked frame takes the tuning, lets SteerOrGlide advance the logical
 * position, then has RefreshPosition clamp it, move the nodes and raise
 * ToolNormalizedPositionChanged. Locks come from direct calls, the options window and the
 * extraction; they share the one flag _canMove and do not stack, so a single UnlockMovement lifts
 * whatever lock is in force.
 */
#include "game/tools/tool_mover.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/camera_config.h"
#include "game/config/tools_config.h"
#include "game/issues/extraction/dead_tooth.h"
#include "game/tools/tool.h"
#include "game/ui/options_window.h"

namespace game {

using engine::Input;
using engine::Vector2;

namespace {
// How fast the tip eases to the depth of the jaw it is over, per second.
constexpr float kTipDepthRate = 5;
// The mover sits this far in front of the rig, and the tool swings about it.
constexpr float kMoverDepth = -2;
}  // namespace

// A set _toolSetConfig marks the work as done, so later calls return at once and do not put a
// working tool back to its inactive speeds.
void ToolMover::Inject() {
  if (_toolSetConfig) return;
  engine::Container& container = gameObject().runtime().container();
  _toolSetConfig = &container.Resolve<ToolsSetConfig>();
  _cameraConfig = &container.Resolve<CameraConfig>();
  if (toolTeethPivot)
    _targetRenderer = toolTeethPivot->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
  UseSpeeds(false);
}

void ToolMover::Awake() {
  Inject();
  _subscriptions += Tool::Working.Subscribe([this](bool working) { OnToolWorking(working); });
  _subscriptions +=
      OptionsWindow::RequestToolMovementLock.Subscribe([this](bool lock) { OnToolMovementLockRequested(lock); });
  _subscriptions += DeadTooth::RemovingStarted.Subscribe([this] { OnDeadToothRemovingStarted(); });
  _subscriptions += DeadTooth::Removed.Subscribe([this] { OnDeadToothRemoved(); });
}

const ToolsConfig* ToolMover::GetCurrentConfig() {
  Inject();
  return _toolSetConfig->GetConfigForTool(fixedIssue);
}

// A mover whose kind has no tuning keeps the speeds it had. Reads _toolSetConfig directly, so
// Inject must have run first.
void ToolMover::UseSpeeds(bool working) {
  const ToolsConfig* config = _toolSetConfig->GetConfigForTool(fixedIssue);
  if (!config) return;
  _currentHorizontalSpeed = working ? config->movementSpeedActiveHorizontal : config->movementSpeedInactiveHorizontal;
  _currentVerticalSpeed = working ? config->movementSpeedActiveVertical : config->movementSpeedInactiveVertical;
}

ToolDragTuning ToolMover::CurrentDragTuning() {
  // Comes before the reads below because it runs Inject, which fills the speeds and _cameraConfig
  // on a mover that has not woken yet. Without a config, the drag and the bounds keep the defaults
  // of ToolDragTuning.
  const ToolsConfig* config = GetCurrentConfig();
  ToolDragTuning tuning;
  tuning.horizontalSpeed = _currentHorizontalSpeed;
  tuning.verticalSpeed = _currentVerticalSpeed;
  if (config) {
    tuning.inertiaDrag = config->movementInertiaDragAmount;
    tuning.horizontalBounds = config->horizontalBounds;
    tuning.verticalBounds = config->verticalBounds;
  }
  tuning.edgeMoveDistance = _cameraConfig->edgeMoveDistance;
  tuning.edgeSpeedMultiplier = _cameraConfig->edgeSpeedMultiplier;
  return tuning;
}

// The logical position is kept, while the zeroed last steps stop an old glide from resuming.
// Clearing _lockedByExtraction hands the lock to the latest caller: a lock requested during a grip
// then outlasts OnDeadToothRemoved.
void ToolMover::LockMovement() {
  _canMove = false;
  _lockedByExtraction = false;
  _lastHorizontalSpeed = 0;
  _lastVerticalSpeed = 0;
}

void ToolMover::UnlockMovement() { UnlockMovement(_currentPositionX, _currentPositionY); }

void ToolMover::UnlockMovement(float x, float y) {
  _canMove = true;
  _lockedByExtraction = false;
  // A finger that went down or moved while the tool was locked steers from where it is now.
  _previousPosition = Input::FingerPosition();
  _currentPositionX = x;
  _currentPositionY = y;
  _lastHorizontalSpeed = 0;
  _lastVerticalSpeed = 0;
  // Clamps and publishes at once, so listeners hear the position even when the caller locks the
  // mover again straight after.
  RefreshPosition();
}

void ToolMover::OnToolWorking(bool working) {
  Inject();
  UseSpeeds(working);
}

void ToolMover::OnToolMovementLockRequested(bool lock) {
  if (lock) {
    LockMovement();
  } else {
    UnlockMovement();
  }
}

void ToolMover::OnDeadToothRemovingStarted() {
  LockMovement();
  // Must follow LockMovement, which clears this flag; set earlier, it would be lost and the tool
  // would stay locked after the removal.
  _lockedByExtraction = true;
  if (toolTeethPivot) toolTeethPivot->gameObject().SetActive(false);
}

void ToolMover::OnDeadToothRemoved() {
  // A lock put on since the grip (the stage's end, the options window) stays in force.
  if (_lockedByExtraction) UnlockMovement();
  if (toolTeethPivot) toolTeethPivot->gameObject().SetActive(true);
}

void ToolMover::Update() {
  if (!_canMove) return;
  const ToolsConfig* config = GetCurrentConfig();
  if (!config) return;
  SteerOrGlide(CurrentDragTuning());
  RefreshPosition();
  if (_targetRenderer) _targetRenderer->SetEnabled(config->showTargetingCircle);
}

void ToolMover::SteerOrGlide(const ToolDragTuning& tuning) {
  const Vector2 finger = Input::FingerPosition();
  const Vector2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  // A new touch starts with no movement behind it. If the last drag ended at pixel 200 and the
  // next finger lands at 900, the 700 pixels between them must not count as a drag.
  if (Input::FingerBegan()) _previousPosition = finger;
  const ToolDragState now{{_currentPositionX, _currentPositionY}, {_lastHorizontalSpeed, _lastVerticalSpeed}};
  ToolDragState next;
  if (Input::FingerHeld() && FingerSteers(finger, screen)) {
    next = DragStep(now, _previousPosition, finger, screen, engine::Time::DeltaTime(), tuning);
    _previousPosition = finger;
  } else {
    // Also taken while a finger is held but FingerSteers rejects it. The last step saved below is
    // what the next frame's glide starts from.
    next = GlideStep(now, engine::Time::DeltaTime(), tuning);
  }
  _currentPositionX = next.position.x;
  _currentPositionY = next.position.y;
  _lastHorizontalSpeed = next.lastStep.x;
  _lastVerticalSpeed = next.lastStep.y;
}

void ToolMover::RefreshPosition() {
  const ToolsConfig* config = GetCurrentConfig();
  if (!config) return;
  const ToolDragTuning bounds = CurrentDragTuning();
  const Vector2 clamped = ClampToBounds({_currentPositionX, _currentPositionY}, bounds);
  // The clamped values are stored back, so pushing against a bound builds up no hidden overshoot
  // that the finger would have to undo first.
  _currentPositionX = clamped.x;
  _currentPositionY = clamped.y;

  engine::Transform& self = TransformCached();
  self.SetLocalPosition({0, _currentPositionY, kMoverDepth});
  // The logical x is an angle, not an offset: it turns the mover about its vertical axis while its
  // local x stays 0.
  self.SetLocalRotation(engine::AngleAxis(_currentPositionX, engine::vec3::up));
  if (toolTeethPivot) {
    // Exactly 0 counts as the bottom jaw.
    const float depth = _currentPositionY > 0 ? config->topTeethToolDistance : config->botTeethToolDistance;
    // Closes a share of the remaining gap per call: at 60 frames a second that is 5/60, about a
    // twelfth, so the tip slides between the two depths when the height crosses 0 instead of
    // jumping.
    const float z =
        engine::mathf::Lerp(toolTeethPivot->LocalPosition().z, depth, engine::Time::DeltaTime() * kTipDepthRate);
    toolTeethPivot->SetLocalPosition({0, 0, z});
  }
  const Vector2 normalized = NormalizedToolPosition(clamped, config->horizontalBounds, config->verticalBounds);
  // The channel is static and shared by the movers, and the report does not say which one moved.
  ToolNormalizedPositionChanged.Raise(normalized.x, normalized.y);
}

}  // namespace game
