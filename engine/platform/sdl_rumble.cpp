/*
 * Finds one SDL device that can rumble, holds it open and turns each pattern's RumbleShape into a
 * timed SDL rumble. At most one of the two handles is set, and a set handle also means the SDL
 * subsystems are held, so Close and the destructor steer by the handles alone.
 */
#include "engine/platform/sdl_rumble.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

RumbleMotor::~RumbleMotor() { Close(); }

bool RumbleMotor::Open() {
  // Reopening lets go of the earlier device first, so its handle and subsystem hold aren't lost.
  Close();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) return false;
  for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (controller && SDL_GameControllerHasRumble(controller)) {
      _controller = controller;
      Log::Info(std::string("Vibration:: rumbling on ") + SDL_GameControllerName(controller));
    } else if (controller) {
      SDL_GameControllerClose(controller);
    }
  }
  for (int i = 0; i < SDL_NumHaptics() && !_controller && !_haptic; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      _haptic = haptic;
      Log::Info(std::string("Vibration:: rumbling on ") + SDL_HapticName(i));
    } else if (haptic) {
      SDL_HapticClose(haptic);
    }
  }
  if (_controller || _haptic) return true;
  // SDL counts subsystem inits, so an empty search gives back the one taken above; Close returns
  // early without a handle.
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
  return false;
}

void RumbleMotor::Close() {
  if (!_controller && !_haptic) return;
  if (_controller) SDL_GameControllerClose(_controller);
  if (_haptic) SDL_HapticClose(_haptic);
  _controller = nullptr;
  _haptic = nullptr;
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

void RumbleMotor::Play(HapticPattern pattern) {
  const RumbleShape shape = RumbleShapeOf(pattern);
  if (shape.milliseconds <= 0) return;
  // Controller strengths run from 0 to 65535: Success's low 0.35 becomes 22937 and its high 0.6
  // becomes 39321. A haptic device takes one strength, so it gets the larger, 0.6.
  const auto strength = [](float value) { return static_cast<Uint16>(value * 0xFFFF); };
  if (_controller)
    SDL_GameControllerRumble(_controller, strength(shape.low), strength(shape.high),
                             static_cast<Uint32>(shape.milliseconds));
  else if (_haptic)
    SDL_HapticRumblePlay(_haptic, std::max(shape.low, shape.high), static_cast<Uint32>(shape.milliseconds));
}

}  // namespace engine
