/*
 * Feeds the shake in StressMover with the jaw's two amplitudes, read from the config each time
 * Update asks.
 */
#include "game/client/jaw_stress_mover.h"

#include "game/config/faces_config.h"

namespace game {

float JawStressMover::HorizontalAmplitude(const FacesConfig& config) const {
  return config.maxJawPositionChangeHorizontal;
}
float JawStressMover::VerticalAmplitude(const FacesConfig& config) const { return config.maxJawPositionChangeVertical; }

}  // namespace game
