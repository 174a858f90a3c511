/*
 * Simulates bursts of small spinning squares and draws them as quads. Burst fixes each particle's
 * random values at launch, Update moves and ages them and drops the expired, and Populate derives
 * size and fade from age without changing anything.
 */
#include "engine/ui/canvas_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine::ui {

void CanvasParticles::Awake() {
  Graphic::Awake();
  SetRaycastTarget(false);
}

// The state must not be zero, since these steps turn zero into zero; from any other value they
// never reach it.
float CanvasParticles::Draw(Vector2 range) {
  // xorshift32: cheap, and the same sequence on every compiler
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  // The top 24 bits fit a float exactly and give a unit from 0 to just under 1. A unit of 0.5 in
  // the range 600 to 1200 returns 900.
  const float unit = static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
  return range.x + (range.y - range.x) * unit;
}

void CanvasParticles::Burst(int count) {
  if (count <= 0) return;
  _particles.reserve(_particles.size() + static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Particle particle;
    // Half the spread lies on each side: direction 90 with spread 60 launches between 60 and 120
    // degrees.
    const float degrees = direction + Draw({-spread * 0.5f, spread * 0.5f});
    const float radians = degrees * mathf::Deg2Rad;
    particle.velocity = Vector2{std::cos(radians), std::sin(radians)} * Draw(speed);
    // The floor keeps Populate from dividing by zero.
    particle.lifetime = std::max(Draw(lifetime), 0.01f);
    particle.size = Draw(size);
    particle.angle = Draw({0, 360});
    particle.spin = Draw(spin);
    const std::size_t pick = colors.empty() ? 0 : static_cast<std::size_t>(Draw({0, 1}) * colors.size());
    particle.color = colors.empty() ? Color::White() : colors[std::min(pick, colors.size() - 1)];
    _particles.push_back(particle);
  }
}

void CanvasParticles::Update() {
  if (_particles.empty()) return;
  const float dt = Time::DeltaTime();
  for (Particle& particle : _particles) {
    particle.age += dt;
    particle.velocity.y -= gravity * dt;
    particle.position += particle.velocity * dt;
    particle.angle += particle.spin * dt;
  }
  // Dropping particles at their lifetime keeps the remaining share above zero for the square root
  // in Populate.
  std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void CanvasParticles::Populate(DrawContext& context) const {
  const engine::Image* picture = sprite ? sprite->image.get() : nullptr;
  const Vector2 uvMin = sprite ? sprite->uvMin : Vector2{0, 0};
  const Vector2 uvMax = sprite ? sprite->uvMax : Vector2{1, 1};
  const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  const Color tint = DrawnColor();
  for (const Particle& particle : _particles) {
    const float left = 1 - particle.age / particle.lifetime;
    // The square root holds the size up early and shrinks it fast at the end: with a quarter of
    // its life left, a particle has half its size and 0.75 of its alpha.
    const float half = particle.size * 0.5f * std::sqrt(left);
    const float radians = particle.angle * mathf::Deg2Rad;
    const Vector2 axisX = Vector2{std::cos(radians), std::sin(radians)} * half;
    // A quarter turn of axisX, so the quad stays square at every angle.
    const Vector2 axisY{-axisX.y, axisX.x};
    const Vector2 corners[4] = {particle.position - axisX - axisY, particle.position + axisX - axisY,
                                particle.position + axisX + axisY, particle.position - axisX + axisY};
    // full colour for most of the flight, fading over its last third
    const float alpha = std::min(1.0f, left * 3);
    const Color color{particle.color.r * tint.r, particle.color.g * tint.g, particle.color.b * tint.b,
                      particle.color.a * tint.a * alpha};
    context.AddQuad(picture, corners, uvs, color);
  }
}

}  // namespace engine::ui
