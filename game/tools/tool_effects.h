// The tools' spray and particle effects: each plays its particle system while a tool works and
// stops it when the work stops. The channel is shared by every tool, so the effects of hidden tools
// play too, unseen. They only follow Tool.Working; what the particles look like is content's.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The shared behaviour: finds the particle system on its own object and follows Tool.Working.
class ToolWorkingEffect : public engine::Component {
 public:
  void Awake() override;

 private:
  void OnToolWorking(bool working);
  engine::ParticleSystem* _particles = nullptr;
};

// Water sprayed from the tip of the tools that rinse.
class ToolWaterEffect : public ToolWorkingEffect {};
// Dust and chips flying off the tip of the tools that grind or fill.
class ToolWorkingParticleSystemController : public ToolWorkingEffect {};
// The goldener's golden mist.
class GoldenerToolWorkingParticleSystemController : public ToolWorkingEffect {};

}  // namespace game
