// Bursts and streams of small short-lived things (sparkles, debris, foam), simulated on the CPU
// every frame with game time: emission over time and in bursts, a start colour drawn as a random
// blend of two colours, size and colour over each particle's life, gravity and drag. Drawn as
// camera-facing soft discs or, with a mesh, as lit mesh instances, in instanced draws. Runs the
// same with no renderer at all (headless), so game logic may count on its particles.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

struct FloatRange {
  float min = 1;
  float max = 1;
};

// Two colours; each draw is the blend between them at a uniform random point.
struct ColorRange {
  Color a = Color::White();
  Color b = Color::White();
  Color Draw() const;
};

// A linear change over a particle's life from `start` (birth) to `end` (death), eased by `ease`
// (0 = linear, 1 = smooth start and end).
struct LifeCurve {
  float start = 1;
  float end = 1;
  float ease = 0;
  float Evaluate(float life01) const;
};
struct LifeGradient {
  Color start = Color::White();
  Color end = Color::White();
  Color Evaluate(float life01) const;
};

struct ParticleBurst {
  float time = 0;  // seconds after Play
  int count = 10;
};

enum class EmitShape {
  Sphere,  // from inside a sphere, outward in every direction
  Cone,    // from a disc, within coneAngle of the object's forward axis
};

struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color color;     // start colour (the colour over life multiplies it)
  float size;      // start size
  float rotation;  // degrees about the view axis (mesh particles: about their own up axis)
  float angularVelocity;
  float age;
  float lifetime;
};

class ParticleSystem : public Component {
 public:
  // main
  float duration = 1;  // seconds of emission per play
  bool looping = false;
  bool playOnAwake = false;
  bool worldSpace = true;  // false: particles move with the object
  int maxParticles = 1000;
  FloatRange startLifetime{0.6f, 1.0f};
  FloatRange startSpeed{1.0f, 2.0f};
  FloatRange startSize{0.08f, 0.15f};
  FloatRange startRotation{0, 360};
  FloatRange angularVelocity{0, 0};  // degrees per second
  ColorRange startColor;
  float gravityModifier = 0;  // times 9.81 downward
  float drag = 0;             // fraction of speed lost per second

  // emission
  float rateOverTime = 10;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;

  // shape
  EmitShape shape = EmitShape::Sphere;
  float shapeRadius = 0.05f;
  float coneAngle = 25;  // degrees

  // over life
  LifeCurve sizeOverLifetime;
  LifeGradient colorOverLifetime;  // multiplies the start colour (alpha fades out with it)

  // look: nullptr mesh draws soft discs; material defaults to an unlit additive-looking glow
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;

  // control
  // Starts emitting from the beginning of the duration; does nothing while already emitting.
  void Play();
  // Stops emitting; living particles finish their lives (clear = true removes them now).
  void Stop(bool clear = false);
  void Clear();
  // Emits count particles now, whatever the state.
  void Emit(int count);
  // Makes room for maxParticles now, so that later plays allocate nothing (a burst in steady play).
  void ReserveParticles() { _particles.reserve(static_cast<std::size_t>(maxParticles > 0 ? maxParticles : 0)); }
  // Emitting, or particles still alive.
  bool IsPlaying() const { return _emitting || !_particles.empty(); }
  bool IsEmitting() const { return _emitting; }
  float PlaybackTime() const { return _time; }

  // The start colour as a random blend of two colours.
  void SetStartColor(const Color& a, const Color& b) { startColor = {a, b}; }
  void SetStartColor(const Color& single) { startColor = {single, single}; }

  // particles
  std::size_t ParticleCount() const { return _particles.size(); }
  const std::vector<Particle>& Particles() const { return _particles; }
  // A particle's colour and size now, with the over-life changes applied.
  Color CurrentColor(const Particle& particle) const;
  float CurrentSize(const Particle& particle) const;
  // World position of a particle (local-space particles follow the object).
  Vector3 WorldPosition(const Particle& particle) const;

  // Advances by seconds of game time (Update calls it with the frame time).
  void Simulate(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class RenderScene;
  void EmitOne();
  void EmitDue(float from, float to);

  std::vector<Particle> _particles;
  bool _emitting = false;
  float _time = 0;
  float _emitDebt = 0;  // fractional particles owed by the rate
  std::size_t _renderSceneIndex = 0;
};

}  // namespace engine
