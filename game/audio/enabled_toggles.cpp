/*
 * Ties each options switch to its click channel, its controller's on/off channel and the stored
 * setting; the controllers do the flipping and saving.
 */
#include "game/audio/music_controller.h"
#include "game/audio/music_enabled_toggle.h"
#include "game/audio/sfx_controller.h"
#include "game/audio/sfx_enabled_toggle.h"

namespace game {

void SFXEnabledToggle::Awake() { Bind(SfxToggled, SFXController::SoundEffectsEnabled, SFXController::StoredEnabled()); }

void MusicEnabledToggle::Awake() { Bind(MusicToggle, MusicController::MusicEnabled, MusicController::StoredEnabled()); }

}  // namespace game
