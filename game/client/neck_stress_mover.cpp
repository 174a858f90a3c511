/*
 * Supplies the neck's two rotation amplitudes to StressMover, whose Update does the shaking and
 * passes in the config.
 */
#include "game/client/neck_stress_mover.h"

#include "game/config/faces_config.h"

namespace game {

float NeckStressMover::HorizontalAmplitude(const FacesConfig& config) const {
  return config.maxNeckRotationChangeHorizontal;
}
float NeckStressMover::VerticalAmplitude(const FacesConfig& config) const {
  return config.maxNeckRotationChangeVertical;
}

}  // namespace game
