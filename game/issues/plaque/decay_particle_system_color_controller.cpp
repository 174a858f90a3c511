/*
 * Turns the material a plaque announces into the start colour range of the particle system on the
 * same object.
 */
#include "game/issues/plaque/decay_particle_system_color_controller.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "game/issues/plaque/decay.h"

namespace game {

void DecayParticleSystemColorController::Awake() {
  _particleSystem = gameObject().GetComponent<engine::ParticleSystem>();
  _subscriptions += Decay::PlaqueMaterialSelected.Subscribe(
      [this](const std::shared_ptr<engine::Material>& material) { OnPlaqueMaterialSelected(material); });
}

void DecayParticleSystemColorController::OnPlaqueMaterialSelected(const std::shared_ptr<engine::Material>& material) {
  // With no particle system or no material, the colours stay as they were.
  if (_particleSystem == nullptr || material == nullptr) return;
  const engine::Color color = material->color();
  // A red of 0.5 becomes 0.45 and an alpha of 1 becomes 0.9.
  const engine::Color darker(color.r * kDarkerShare, color.g * kDarkerShare, color.b * kDarkerShare,
                             color.a * kDarkerShare);
  _particleSystem->SetStartColor(color, darker);
}

}  // namespace game
