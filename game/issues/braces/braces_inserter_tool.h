// The braces inserter's swing: after every attachment the tool locks, swings out along its right
// and back axes and home again with a fresh bracket shown from the far end on, then unlocks. Its
// contact capsule stays off the whole swing, whatever the finger does, and ends as the finger
// has it (on while the tool is activated). A tool hidden mid-swing (the swap after the last
// bracket) finishes the swing at once and leaves the mover's lock to the tools controller.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class CapsuleCollider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct BracesConfig;
class ToolMover;

class BracesInserterTool : public engine::Component {
 public:
  // authored
  engine::GameObject* attachementBaseObject = nullptr;  // the bracket carried at the tip
  engine::Transform* toolTransform = nullptr;           // the node that swings
  engine::CapsuleCollider* workingCollider = nullptr;   // the tool's contact capsule

  // state, for tests
  bool IsSwapping() const { return _swapping; }
  float SwapAnimationTimer() const { return _swapAnimationTimer; }

  // lifecycle
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void OnBracesAttached();
  void EndSwing();

  const BracesConfig* _config = nullptr;
  engine::Vector3 _startingPosition{0, 0, 0};
  ToolMover* _parentToolMover = nullptr;
  float _swapAnimationTimer = 0;
  bool _swapping = false;
  bool _activated = false;  // the finger's state as the tools controller last announced it
};

}  // namespace game
