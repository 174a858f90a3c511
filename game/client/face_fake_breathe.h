// Bobs a node of the face gently up and down so the client seems to breathe.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class FaceFakeBreathe : public engine::Component {
 public:
  void Awake() override;
  void Update() override;
  void OnToolWorking(bool working) { _isWorking = working; }

 private:
  static constexpr float _amplitude = 0.05f;
  // Both rates are the same, so the breathing does not change while a tool works.
  static constexpr float _frequencyIdle = 1.5f;
  static constexpr float _frequencyWorking = 1.5f;

  float _timer = 0;
  bool _isWorking = false;
  engine::Vector3 _startingPosition{0, 0, 0};
};

}  // namespace game
