// The teeth's dressing for a stage: the slide that brings a jaw's teeth out of the gums when a
// stage begins and sinks them back when it is won, the white flash of a tooth the moment it is
// fixed, and the sparkle of a fixed tooth, played again in a staggered wave over the teeth at a
// won stage. Each component changes only its own node, renderer or particle system.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class Tooth;

// On a node of the mouth: follows the stage's start-up value from its rest position (0) to
// moveAmount above it along its parent's up axis (1).
class TeethStartupAnimationController : public engine::Component {
 public:
  // ---- Authored
  float moveAmount = 1;  // local units along up at the start-up value 1

  // ---- Lifecycle
  void Awake() override;

  // ---- Handlers
  void OnStartupAnimation(float value);

 private:
  engine::Vector3 _startingPosition{0, 0, 0};
  engine::Vector3 _targetPosition{0, 0, 0};
};

// On a tooth's view mesh: glows white the moment its tooth is fixed and fades back. The colour is
// written to this renderer's own material copy (never the shared one, or every tooth would glow),
// eases to the material's own emission and stops being written once it is there.
class ToothFixedBlingController : public engine::Component {
 public:
  // ---- Lifecycle
  void Awake() override;
  void Update() override;

  // ---- Handlers
  void OnToothFixed(Tooth& tooth);

  // ---- State, for tests
  bool IsGlowing() const { return _glowing; }
  engine::Color CurrentColor() const { return _currentColor; }

 private:
  void Write();

  static constexpr float _colorLerpSpeed = 6;

  engine::MeshRenderer* _mesh = nullptr;
  Tooth* _parentTooth = nullptr;
  engine::Color _currentColor{0, 0, 0, 1};
  engine::Color _restColor{0, 0, 0, 1};  // the material's own emission, where the glow ends
  bool _glowing = false;
};

// On a particle system inside a tooth: sparkles once when its tooth is fixed and again, after its
// authored delay, when a stage is won.
class ToothFixedParticleSystemController : public engine::Component {
 public:
  // ---- Authored
  float stageFinishedDelay = 0;  // seconds after a won stage, plus one (taken off when created)
  bool playOnStageFinished = true;

  // ---- Lifecycle
  void Awake() override;
  void Update() override;

  // ---- Handlers
  void OnToothFixed(Tooth& tooth);
  void OnStageFinished(bool success);

  // ---- State, for tests
  bool IsEndOfStageSparklePending() const { return !_blinkedOnEndStage; }

 private:
  Tooth* _parentTooth = nullptr;
  engine::ParticleSystem* _particleSystem = nullptr;
  float _stageFinishedBlinkTimer = 0;
  bool _blinkedOnEndStage = true;
};

}  // namespace game
