/*
 * Turns the shared working signal into Play and Stop calls on the particle system found in Awake.
 */
#include "game/tools/tool_effects.h"

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "game/tools/tool.h"

namespace game {

void ToolWorkingEffect::Awake() {
  _particles = gameObject().GetComponent<engine::ParticleSystem>();
  if (!_particles) engine::Log::Warning("ToolWorkingEffect:: no particle system on \"" + gameObject().Name() + "\"");
  _subscriptions += Tool::Working.Subscribe([this](bool working) { OnToolWorking(working); });
}

void ToolWorkingEffect::OnToolWorking(bool working) {
  // The subscription is made even when no particle system was found, so each signal has to pass
  // this test.
  if (!_particles) return;
  if (working) {
    _particles->Play();
  } else {
    _particles->Stop();
  }
}

}  // namespace game
