// The client's jaw trembling with stress; the face sets its maximum to the stage's stress level.
#pragma once

#include "game/client/stress_mover.h"

namespace game {

class JawStressMover : public StressMover {
 protected:
  float HorizontalAmplitude(const FacesConfig& config) const override;
  float VerticalAmplitude(const FacesConfig& config) const override;
};

}  // namespace game
