// The one-off puff of small specks an issue view gives off when its work is done (a tooth pulled
// out, a grill finished, a bracket attached): one burst that flies out, slows down, shrinks and
// fades away. Each kind says how many specks, how fast, how big and in what colours, as data; the
// rest they share. Looping streams (a tool at work) are not bursts.
#pragma once

#include "engine/core/math.h"
#include "engine/render/particle_system.h"

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace game::content {

struct SpeckBurst {
  int count = 20;         // specks in the one burst
  int maxParticles = 30;  // room for a replay while the last specks still live
  engine::FloatRange lifetime{0.3f, 0.6f};
  engine::FloatRange speed{0.5f, 1.0f};
  engine::FloatRange size{0.02f, 0.04f};
  float gravity = 0;     // times 9.81 downward
  float endSize = 0.2f;  // a speck's size at the end of its life, as a share of its start size
  engine::EmitShape shape = engine::EmitShape::Sphere;
  float coneAngle = 25;  // degrees, for a cone
  float shapeRadius = 0.05f;
  engine::Color light = engine::Color::White();  // each speck's colour is a blend of the two
  engine::Color tint = engine::Color::White();
  bool playOnAwake = false;  // bursts as soon as it shows, rather than when its issue plays it
};

// The burst on a node of its own under `parent`, placed at `position` and turned by `rotation`
// (a cone sprays along the node's forward axis).
engine::ParticleSystem& AddSpeckBurst(engine::Runtime& runtime, engine::Transform& parent, const char* name,
                                      const SpeckBurst& burst, const engine::Vector3& position,
                                      const engine::Quaternion& rotation = engine::Identity());

}  // namespace game::content
