// The uvula at the back of the mouth, swinging gently about its first axis, and fast while a tool
// works. It follows Tool.Working only; its swing is in world space around its starting rotation.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class UvulaMover : public engine::Component {
 public:
  // constants of the swing
  static constexpr float _amplitude = 2;          // degrees at amplitudeMultiplier 1
  static constexpr float _frequencyIdle = 3;      // radians of swing per second
  static constexpr float _frequencyWorking = 15;  // radians of swing per second while a tool works

  // authored
  float amplitudeMultiplier = 1;

  // lifecycle
  void Awake() override;
  void Update() override;

 private:
  engine::Transform* _transformCached = nullptr;
  engine::Vector3 _startingRotation{0, 0, 0};  // Euler angles of the world rotation at creation
  float _timer = 0;
  bool _isWorking = false;
};

}  // namespace game
