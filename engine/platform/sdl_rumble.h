// The desktop's motor: SDL's rumble on a game controller or haptic device. Not in the browser build.
#pragma once

#include "engine/platform/vibration.h"

// SDL's own handles.
struct _SDL_GameController;
struct _SDL_Haptic;

namespace engine {

// SDL's rumble: the first game controller that can rumble, else the first haptic device that can.
// Open says whether one was found (and logs which); Play starts the pattern's rumble on it.
class RumbleMotor final : public VibrationMotor {
 public:
  ~RumbleMotor() override;
  bool Open();
  void Close();
  void Play(HapticPattern pattern) override;

 private:
  _SDL_GameController* _controller = nullptr;
  _SDL_Haptic* _haptic = nullptr;
};

}  // namespace engine
