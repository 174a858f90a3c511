// The celebration over a won (or skipped) stage: one burst of confetti a moment after the finish,
// timed to land as the stage-finished screen fades in. A failure plays none.
#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class CanvasParticles;
}

namespace game {

class StageFinishedParticleSystem : public engine::Component {
 public:
  // authored
  float stageFinishedDelay = 3.2f;
  int burstCount = 90;

  void Awake() override;
  void Update() override;

 private:
  engine::ui::CanvasParticles* _particleSystem = nullptr;
  float _blinkTimer = 0;
  bool _readyToBlink = false;
};

}  // namespace game
