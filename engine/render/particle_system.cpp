/*
 * Simulates particles held in one vector, with emission driven by a play clock. Each Update runs
 * Simulate, which first ages, moves and removes the living particles, then hands the elapsed span
 * of the clock to EmitDue. That turns bursts and rate into a count for Emit, and EmitOne draws the
 * random start values. Emit works without the clock, so particles can be born and live on while
 * the system is not emitting.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/render_scene.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
float Draw(const FloatRange& range) { return Random::Range(range.min, range.max); }
}  // namespace

Color ColorRange::Draw() const { return Lerp(a, b, Random::Value()); }

float LifeCurve::Evaluate(float life01) const {
  const float t = mathf::Clamp01(life01);
  // Smoothstep, flat at both ends: t = 0.25 gives 0.156, and an ease of 0.5 lands halfway, at
  // 0.203.
  const float smooth = t * t * (3 - 2 * t);
  return mathf::LerpUnclamped(start, end, mathf::LerpUnclamped(t, smooth, ease));
}

Color LifeGradient::Evaluate(float life01) const { return Lerp(start, end, life01); }

// ---- control

void ParticleSystem::Play() {
  if (_emitting) return;
  _emitting = true;
  _time = 0;
  _emitDebt = 0;
  EmitDue(-1, 0);  // bursts at time 0 go out at once
}

void ParticleSystem::Stop(bool clear) {
  _emitting = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
  const Color over = colorOverLifetime.Evaluate(particle.age / particle.lifetime);
  return {particle.color.r * over.r, particle.color.g * over.g, particle.color.b * over.b, particle.color.a * over.a};
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
  return particle.size * sizeOverLifetime.Evaluate(particle.age / particle.lifetime);
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
  return worldSpace ? particle.position : transform().TransformPoint(particle.position);
}

// ---- simulation

void ParticleSystem::EmitOne() {
  // At the cap the particle is dropped, not postponed; EmitDue has already taken it off the debt.
  if (static_cast<int>(_particles.size()) >= maxParticles) return;
  Vector3 offset, direction;
  if (shape == EmitShape::Cone) {
    const Vector2 disc = Random::InsideUnitCircle();
    // The same disc point sets offset and tilt, so particles from the rim lean out most: at 25
    // degrees the spread is 0.466, which tilts a rim particle by exactly 25.
    const float spread = std::tan(coneAngle * mathf::Deg2Rad);
    offset = Vector3(disc * shapeRadius, 0);
    direction = Normalized(Vector3(disc * spread, 1));
  } else {
    direction = Random::OnUnitSphere();
    // The cube root spreads particles evenly through the volume; without it they would crowd the
    // centre. A draw of 0.125 lands at half the radius.
    offset = direction * (shapeRadius * std::cbrt(Random::Value()));
  }
  Particle particle{};
  const float speed = Draw(startSpeed);
  if (worldSpace) {
    particle.position = transform().TransformPoint(offset);
    particle.velocity = transform().TransformDirection(direction) * speed;
  } else {
    particle.position = offset;
    particle.velocity = direction * speed;
  }
  particle.color = startColor.Draw();
  particle.size = Draw(startSize);
  particle.rotation = Draw(startRotation);
  particle.angularVelocity = Draw(angularVelocity);
  // Colour and size divide age by lifetime, so it must stay above zero.
  particle.lifetime = std::max(Draw(startLifetime), 1e-3f);
  _particles.push_back(particle);
}

// Bursts whose time falls in (from, to] and the rate's share of that span.
void ParticleSystem::EmitDue(float from, float to) {
  for (const ParticleBurst& burst : bursts)
    if (burst.time > from && burst.time <= to) Emit(burst.count);
  if (to <= 0) return;
  // Carries fractions between frames: at 10 per second and 0.016 s steps, the seventh step reaches
  // 1.12, emits one and keeps 0.12.
  _emitDebt += rateOverTime * (to - std::max(from, 0.0f));
  const int whole = static_cast<int>(_emitDebt);
  _emitDebt -= static_cast<float>(whole);
  Emit(whole);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  // Age and move the living ones first, so a particle born this step starts fresh.
  const Vector3 gravity = vec3::down * (kGravity * gravityModifier);
  // Clamped so that a long step with strong drag stops a particle instead of reversing it.
  const float keep = std::max(0.0f, 1.0f - drag * seconds);
  for (Particle& particle : _particles) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + gravity * seconds) * keep;
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.angularVelocity * seconds;
  }
  std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

  if (!_emitting) return;
  const float length = std::max(duration, 0.01f);
  float from = _time, to = _time + seconds;
  // With duration 1, a step of 0.3 from 0.9 emits for 0.9 to 1, then for 0 to 0.2 of the next
  // loop.
  while (to > length) {  // the rest of this play, then the next loop (or the end)
    EmitDue(from, length);
    if (!looping) {
      _emitting = false;
      _time = length;
      return;
    }
    // EmitDue leaves out its lower bound, so starting at exactly 0 would skip that burst.
    from = -1e-6f;  // a burst at 0 belongs to the new loop
    to -= length;
  }
  EmitDue(from, to);
  _time = to;
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { RenderScene::Add(this); }
void ParticleSystem::OnDisable() { RenderScene::Remove(this); }
void ParticleSystem::Update() { Simulate(engine::Time::DeltaTime()); }

}  // namespace engine
