#include "game/teeth/teeth_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/tooth.h"

namespace game {

namespace {

// Closer than a step of an 8-bit channel: the eye sees no difference, so the writing stops.
bool AtRest(const engine::Color& a, const engine::Color& b) {
  constexpr float kStep = 0.5f / 255;
  return std::abs(a.r - b.r) < kStep && std::abs(a.g - b.g) < kStep && std::abs(a.b - b.b) < kStep &&
         std::abs(a.a - b.a) < kStep;
}

}  // namespace

// ---- Start-up slide

void TeethStartupAnimationController::Awake() {
  _startingPosition = transform().LocalPosition();
  _targetPosition = _startingPosition + engine::Vector3(0, moveAmount, 0);
  _subscriptions += StagesController::StageStartupAnimation.Subscribe([this](float v) { OnStartupAnimation(v); });
}

void TeethStartupAnimationController::OnStartupAnimation(float value) {
  transform().SetLocalPosition(engine::Lerp(_startingPosition, _targetPosition, value));
}

// ---- Fixed-tooth flash

void ToothFixedBlingController::Awake() {
  _mesh = gameObject().GetComponent<engine::MeshRenderer>();
  _parentTooth = gameObject().GetComponentInParent<Tooth>();
  if (!_mesh || !_parentTooth) {
    engine::Log::Warning("ToothFixedBlingController:: \"" + gameObject().Name() +
                         "\" has no mesh or no tooth above it");
    return;
  }
  // The copy, and its emission entry, are made while the stage is built, not in the frame the
  // tooth is fixed.
  if (engine::Material* material = _mesh->GetMaterial())
    material->SetColor(engine::Material::kEmissionColor, material->GetColor(engine::Material::kEmissionColor));
  _subscriptions += Tooth::ToothFixed.Subscribe([this](Tooth& tooth) { OnToothFixed(tooth); });
}

void ToothFixedBlingController::OnToothFixed(Tooth& tooth) {
  if (&tooth != _parentTooth) return;
  engine::Material* material = _mesh->GetMaterial();
  if (!material) return;
  if (!_glowing) _restColor = material->GetColor(engine::Material::kEmissionColor);
  _currentColor = engine::Color::White();
  _glowing = true;
  Write();
}

void ToothFixedBlingController::Update() {
  if (!_glowing) return;
  _currentColor = engine::Lerp(_currentColor, _restColor, engine::Time::DeltaTime() * _colorLerpSpeed);
  if (AtRest(_currentColor, _restColor)) {
    _currentColor = _restColor;
    _glowing = false;
  }
  Write();
}

void ToothFixedBlingController::Write() {
  // A skin may have given the renderer a new shared material since; this makes it ours again.
  if (engine::Material* material = _mesh->GetMaterial())
    material->SetColor(engine::Material::kEmissionColor, _currentColor);
}

// ---- Sparkle

void ToothFixedParticleSystemController::Awake() {
  _parentTooth = gameObject().GetComponentInParent<Tooth>();
  _particleSystem = gameObject().GetComponent<engine::ParticleSystem>();
  if (!_parentTooth || !_particleSystem) {
    engine::Log::Warning("ToothFixedParticleSystemController:: \"" + gameObject().Name() +
                         "\" has no particle system or no tooth above it");
    return;
  }
  // Delays are authored a second long: one of a second or less sparkles on the first frame after the end.
  stageFinishedDelay -= 1;
  _particleSystem->ReserveParticles();
  _subscriptions += Tooth::ToothFixed.Subscribe([this](Tooth& tooth) { OnToothFixed(tooth); });
  _subscriptions +=
      StagesController::StageFinished.Subscribe([this](int, bool success, bool) { OnStageFinished(success); });
}

void ToothFixedParticleSystemController::OnToothFixed(Tooth& tooth) {
  if (&tooth == _parentTooth) _particleSystem->Play();
}

void ToothFixedParticleSystemController::OnStageFinished(bool success) {
  if (!playOnStageFinished || !success) return;
  _blinkedOnEndStage = false;
  _stageFinishedBlinkTimer = 0;
}

void ToothFixedParticleSystemController::Update() {
  if (_blinkedOnEndStage) return;
  _stageFinishedBlinkTimer += engine::Time::DeltaTime();
  if (_stageFinishedBlinkTimer < stageFinishedDelay) return;
  _particleSystem->Play();
  _blinkedOnEndStage = true;
}

}  // namespace game
