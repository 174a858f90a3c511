// The client's neck turning a little with stress, like the jaw but with the neck's amplitudes
// (the "no_face_movement" faces tuning sets them to 0 to keep the head still).
#pragma once

#include "game/client/stress_mover.h"

namespace game {

class NeckStressMover : public StressMover {
 protected:
  float HorizontalAmplitude(const FacesConfig& config) const override;
  float VerticalAmplitude(const FacesConfig& config) const override;
};

}  // namespace game
