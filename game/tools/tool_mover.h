// Moves a tool over the jaws after the finger: a horizontal drag swings it around the mouth, a
// vertical drag moves it between the jaws; it glides after release, slows while working, scrolls
// by itself near the screen's side edges and eases its tip to the depth of the jaw it is over.
// The numbers of a frame's steering are the pure functions of tool_drag.h; this component feeds
// them from Input and the tuning and places the scene nodes. It does not decide what the tool touches.
#pragma once

#include "engine/core/channel.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"
#include "game/tools/tool_drag.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

struct ToolsConfig;
struct ToolsSetConfig;
struct CameraConfig;

class ToolMover : public engine::Component {
 public:
  // channels
  static inline engine::Channel<float, float> ToolNormalizedPositionChanged{"ToolMover.ToolNormalizedPositionChanged"};

  // ---- Authored
  ToothIssueDefinition fixedIssue = ToothIssueDefinition::None;
  engine::Transform* toolTeethPivot = nullptr;  // the tip, a child of the mover, with the targeting mark

  // ---- Locking (used by the tools controller, the options window and the extraction)
  // Stops and freezes the tool; the glide stops too.
  void LockMovement();
  // Lets the tool move again from where it is, with no glide, and places it.
  void UnlockMovement();
  // Lets the tool move again from logical position (x, y), with no glide, and places it.
  void UnlockMovement(float x, float y);
  bool CanMove() const { return _canMove; }

  // ---- Position and tuning
  // The logical position: x the yaw in degrees, y the height.
  engine::Vector2 GetCurrentLogicPosition() const { return {_currentPositionX, _currentPositionY}; }
  // This tool's tuning from the installed set; nullptr for a mover of no tool kind.
  const ToolsConfig* GetCurrentConfig();
  // What this frame's steering would use (speeds in effect, bounds, edge band): the autoplay bot
  // aims with it through the functions of tool_drag.h.
  ToolDragTuning CurrentDragTuning();
  engine::Transform& TransformCached() { return transform(); }

  // ---- Lifecycle
  void Awake() override;
  void Update() override;

 private:
  // Resolves the injected tuning on first need (hidden tools take part in locks and resets before
  // they ever wake) and starts with the inactive speeds.
  void Inject();
  void UseSpeeds(bool working);
  void OnToolWorking(bool working);
  void OnToolMovementLockRequested(bool lock);
  void OnDeadToothRemovingStarted();
  void OnDeadToothRemoved();
  void SteerOrGlide(const ToolDragTuning& tuning);
  void RefreshPosition();

  const ToolsSetConfig* _toolSetConfig = nullptr;
  const CameraConfig* _cameraConfig = nullptr;
  engine::SpriteRenderer* _targetRenderer = nullptr;
  bool _canMove = true;
  bool _lockedByExtraction = false;  // the lock in force is the grip of a decayed tooth
  float _currentPositionX = 0;
  float _currentPositionY = 0;
  engine::Vector2 _previousPosition{0, 0};  // the finger's pixels on the previous frame
  float _currentHorizontalSpeed = 0;
  float _currentVerticalSpeed = 0;
  float _lastHorizontalSpeed = 0;
  float _lastVerticalSpeed = 0;
};

}  // namespace game
