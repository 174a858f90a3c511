// What the jaw and the neck share: a node that shakes smoothly with the client's stress, never
// beyond the stage's own stress level. Two Perlin noise tracks drive its two axes; at level 0 the
// node rests at zero local rotation. The amplitudes come from the FacesConfig.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

struct FacesConfig;

class StressMover : public engine::Component {
 public:
  // The highest level this node shows (the stage's stress, reduced while teeth are shaped).
  void SetMaxStressLevel(float stress) { _maxStressLevel = stress; }
  float MaxStressLevel() const { return _maxStressLevel; }

  // The local rotation for a level already clamped to 0..max at game time `time`.
  static engine::Quaternion ShakeRotation(float level, float horizontalDegrees, float verticalDegrees, float time);

  // lifecycle
  void Awake() override;
  void Update() override;

 protected:
  // Degrees about the first and second axes at full stress.
  virtual float HorizontalAmplitude(const FacesConfig& config) const = 0;
  virtual float VerticalAmplitude(const FacesConfig& config) const = 0;

 private:
  const FacesConfig* _config = nullptr;
  float _maxStressLevel = 0;
  float _currentStressLevel = 0;
};

}  // namespace game
