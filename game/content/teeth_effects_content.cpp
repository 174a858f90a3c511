/*
 * Walks the four quadrants of a built teeth object and attaches the slide, the flash and the
 * sparkle. AddTeethEffects hands each quadrant to DressQuadrant with its jaw's lift, and that
 * dresses the child nodes that carry a Tooth. The wave's timing is fixed here as one delay per
 * sparkle, worked out from the tooth's id. Quadrants, ids and issue views must be in place
 * beforehand, because they are read once, during this call.
 */
#include "game/content/teeth_effects_content.h"

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "game/teeth/teeth.h"
#include "game/teeth/teeth_effects.h"
#include "game/teeth/tooth.h"

namespace game::content {

using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

// The sparkle's glint material, made once: additive, so it brightens whatever lies behind it.
const std::shared_ptr<engine::Material>& SparkleLook() {
  static const std::shared_ptr<engine::Material> look = [] {
    auto material = engine::MakeUnlitMaterial("Sparkle", Color::White());
    material->renderMode = engine::RenderMode::Additive;
    return material;
  }();
  return look;
}

// Place along the arch from the player's left (0) to the right (13): half-jaws 1 and 4 lie left.
int ArchOrder(int toothId) {
  // The left half-jaws count down toward the middle and the right ones count up from it, so the
  // two join without a gap: 17 gives 0, 11 gives 6, 21 gives 7 and 27 gives 13.
  const int halfJaw = toothId / 10;
  const int position = toothId % 10;
  const bool left = halfJaw == 1 || halfJaw == 4;
  return left ? 7 - position : 6 + position;
}

float WaveDelay(int toothId) {
  // Half-jaws 3 and 4 form the bottom row. Tooth 47 starts its wave at 1.0 + 0 + 0.08 = 1.08,
  // while tooth 27 ends the top one at 1.0 + 13 * 0.045 = 1.585.
  const bool bottom = toothId >= 30;
  return kWaveFirstDelay + static_cast<float>(ArchOrder(toothId)) * kWaveStep + (bottom ? kWaveBottomLag : 0.0f);
}

// A quick burst of white and pale-gold glints in front of the crown that drift out and shrink.
void AddSparkle(engine::Runtime& runtime, Tooth& tooth) {
  GameObject& node = runtime.CreateObject("Sparkle", &tooth.transform());
  node.transform().SetLocalPosition({0, 0.06f, -0.16f});
  auto& particles = node.AddComponent<engine::ParticleSystem>();
  particles.duration = 0.1f;
  particles.rateOverTime = 0;
  // With the steady rate at zero only these bursts emit: 12 + 6 = 18 glints, within the cap of 20,
  // the second still inside the 0.1 duration.
  particles.bursts = {{0, 12}, {0.06f, 6}};
  particles.maxParticles = 20;
  particles.startLifetime = {0.5f, 0.85f};
  particles.startSpeed = {0.35f, 0.85f};
  particles.startSize = {0.045f, 0.09f};
  particles.SetStartColor(Color::Hex("#ffffff"), Color::Hex("#ffe27a"));
  particles.shape = engine::EmitShape::Sphere;
  particles.shapeRadius = 0.12f;
  particles.drag = 2.5f;
  particles.gravityModifier = -0.02f;
  particles.sizeOverLifetime = {1, 0, 0.6f};
  particles.colorOverLifetime = {Color::White(), Color(1, 1, 1, 0)};
  particles.material = SparkleLook();
  auto& sparkle = node.AddComponent<ToothFixedParticleSystemController>();
  sparkle.stageFinishedDelay = WaveDelay(tooth.toothId);
}

// The healthy view's crown is the mesh that shows once the tooth is fixed.
void AddFlash(Tooth& tooth) {
  if (tooth.issueObjects.empty() || tooth.issueObjects.front() == nullptr) return;
  auto* crown = tooth.issueObjects.front()->GetComponentInChildren<engine::MeshRenderer>(true);
  if (crown) crown->gameObject().AddComponent<ToothFixedBlingController>();
}

void DressQuadrant(engine::Runtime& runtime, Transform* quadrant, float hiddenLift) {
  if (quadrant == nullptr) return;
  quadrant->gameObject().AddComponent<TeethStartupAnimationController>().moveAmount = hiddenLift;
  // Sparkles go below each tooth, not below the quadrant, so the child list being walked does not
  // grow.
  for (Transform* child : quadrant->Children()) {
    Tooth* tooth = child->gameObject().GetComponent<Tooth>();
    if (tooth == nullptr) continue;
    AddFlash(*tooth);
    AddSparkle(runtime, *tooth);
  }
}

}  // namespace

void AddTeethEffects(engine::Runtime& runtime, Teeth& teeth) {
  DressQuadrant(runtime, teeth.topRight, kTopTeethHiddenLift);
  DressQuadrant(runtime, teeth.topLeft, kTopTeethHiddenLift);
  DressQuadrant(runtime, teeth.botLeft, kBotTeethHiddenLift);
  DressQuadrant(runtime, teeth.botRight, kBotTeethHiddenLift);
}

}  // namespace game::content
