// A decayed tooth, pulled out and replaced. Once the Decay stage reaches its tooth it wobbles; a
// touch of the tool grips it (the extractor shows on it, the tool stops and hides), then any drag
// on the screen pulls it out of its socket; out of sight it swings back and returns in the selected
// tooth skin, and dragging again pushes the new tooth in, which fixes the tooth's Decay. A skip or
// the stress limit finishes a gripped extraction by itself. The tool's lock is the mover's own.
#pragma once

#include "engine/core/channel.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

struct DeadToothConfig;
class Tooth;

class DeadTooth : public engine::Component {
 public:
  // channels
  // At every contact start on an armed tooth not yet fixed: the extractor grips it.
  static inline engine::Channel<> RemovingStarted{"DeadTooth.RemovingStarted"};
  // Every frame of the pull and the push: 0..0.5 pulling, 0.5..1 pushing the new tooth in.
  static inline engine::Channel<float> ProgressChanged{"DeadTooth.ProgressChanged"};
  // Once, when the old tooth is fully out.
  static inline engine::Channel<> Pulled{"DeadTooth.Pulled"};
  // Once, when the new tooth is fully in, just before the Decay issue is marked fixed.
  static inline engine::Channel<> Removed{"DeadTooth.Removed"};

  // How far the tooth swings back during the replacement, local units.
  static constexpr float kAnimationAmount = 5;

  // ---- Authored
  engine::GameObject* extractorView = nullptr;    // the extractor shown gripping the tooth
  engine::GameObject* decayMarks = nullptr;       // rot on the old tooth, gone with its look
  engine::ParticleSystem* pulledBurst = nullptr;  // puffs from the socket as the tooth pops out

  // ---- State, for tests and the automation driver
  bool CanBeCleaned() const { return _canBeCleaned; }
  bool IsRemovingStarted() const { return _removingStarted; }
  bool IsPulled() const { return _isPulled; }
  bool IsReplaced() const { return _isReplaced; }
  bool IsFixed() const { return _isFixed; }
  float PullingProgress() const { return _pullingProgress; }
  float TotalProgress() const { return _totalProgress; }
  Tooth* ParentTooth() const { return _parentTooth; }

  // ---- Lifecycle and contact
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void OnToothReadyToClean(Tooth& tooth, ToothIssueDefinition issue);
  void OnSkipRequtested() { _isSkipped = true; }
  void OnLimitReached() { _isSkipped = true; }
  void ExtractionStep();
  void ReadDrag();
  void Pull();
  void Replace();
  void TakeSelectedSkin();
  void Push();
  void Finish();
  void Pose();

  const DeadToothConfig* _config = nullptr;
  Tooth* _parentTooth = nullptr;
  engine::Transform* _transformCached = nullptr;
  engine::Renderer* _renderer = nullptr;  // the decayed model, and later the new tooth
  bool _isFixed = false;
  bool _isReplaced = false;
  bool _isPulled = false;
  bool _canBeCleaned = false;
  bool _removingStarted = false;
  bool _hasMousePosition = false;
  bool _isSkipped = false;
  bool _materialReplaced = false;
  float _pullingProgress = 0;
  float _animationProgress = 0;
  float _dragDelta = 0;  // pointer travel of the last frame, in screen widths
  float _totalProgress = 0;
  engine::Vector2 _previousMousePosition{0, 0};
};

}  // namespace game
