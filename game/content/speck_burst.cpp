/*
 * Creates a child node with its own particle system and fills in the settings of a single puff
 * from the given data. The caller gets the system back, so it can play it later when the burst is
 * not set to start on waking.
 */
#include "game/content/speck_burst.h"

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace game::content {

namespace {
constexpr float kBurstSeconds = 0.3f;
constexpr float kDrag = 2;
}  // namespace

engine::ParticleSystem& AddSpeckBurst(engine::Runtime& runtime, engine::Transform& parent, const char* name,
                                      const SpeckBurst& burst, const engine::Vector3& position,
                                      const engine::Quaternion& rotation) {
  engine::GameObject& node = runtime.CreateObject(name, &parent);
  node.transform().SetLocalPose(position, rotation);
  auto& specks = node.AddComponent<engine::ParticleSystem>();
  specks.playOnAwake = burst.playOnAwake;
  specks.looping = false;
  specks.duration = kBurstSeconds;
  specks.rateOverTime = 0;
  // With the steady rate at zero, this one entry at time 0 gives off all the specks; maxParticles
  // caps those alive together.
  specks.bursts = {{0, burst.count}};
  specks.maxParticles = burst.maxParticles;
  specks.startLifetime = burst.lifetime;
  specks.startSpeed = burst.speed;
  specks.startSize = burst.size;
  specks.gravityModifier = burst.gravity;
  specks.drag = kDrag;
  specks.shape = burst.shape;
  specks.coneAngle = burst.coneAngle;
  specks.shapeRadius = burst.shapeRadius;
  specks.sizeOverLifetime = {1, burst.endSize, 0.5f};
  specks.SetStartColor(burst.light, burst.tint);
  specks.colorOverLifetime = {engine::Color::White(), engine::Color(1, 1, 1, 0)};
  return specks;
}

}  // namespace game::content
