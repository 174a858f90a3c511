// Colours a plaque debris particle system with the plaque's material: each new particle takes a
// colour between the material's and a slightly darker one. It follows Decay.PlaqueMaterialSelected;
// the last plaque to choose wins.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class DecayParticleSystemColorController : public engine::Component {
 public:
  // How much darker the second colour of the blend is, on every channel, alpha included.
  static constexpr float kDarkerShare = 0.9f;

  // lifecycle: finds the particle system on its own object
  void Awake() override;

 private:
  void OnPlaqueMaterialSelected(const std::shared_ptr<engine::Material>& material);

  engine::ParticleSystem* _particleSystem = nullptr;
};

}  // namespace game
