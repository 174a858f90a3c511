/*
 * Runs the theme on one looping source and silences it by muting, never by stopping. Awake
 * prepares the source and reads the stored switch, Start begins playback, and each toggle click
 * flips, saves and then announces the state.
 */
#include "game/audio/music_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/audio/music_enabled_toggle.h"
#include "game/config/audio_config.h"

namespace game {

bool MusicController::StoredEnabled() { return engine::SettingsStore::Instance().GetInt(kEnabledKey, 1) == 1; }

void MusicController::Awake() {
  _config = &gameObject().runtime().container().Resolve<MusicConfig>();
  _canPlay = StoredEnabled();
  _source = gameObject().GetComponent<engine::AudioSource>();
  if (_source == nullptr) _source = &gameObject().AddComponent<engine::AudioSource>();
  _source->SetLoop(true);
  _source->SetVolume(_config->volume);
  _subscriptions += MusicEnabledToggle::MusicToggle.Subscribe([this] { MusicToggled(); });
}

void MusicController::Start() {
  _source->SetClip(_config->theme);
  // Muted before it starts, so a switched-off theme never sounds for a moment.
  _source->SetMute(!_canPlay);
  _source->Play();
  // The mute is already set; this call is for the MusicEnabled raise, which gives listeners the
  // starting state.
  RefreshAudioSource();
}

void MusicController::RefreshAudioSource() {
  _source->SetMute(!_canPlay);
  MusicEnabled.Raise(_canPlay);
}

void MusicController::MusicToggled() {
  // The click channel carries no value, so the state kept here is what gets flipped.
  _canPlay = !_canPlay;
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetInt(kEnabledKey, _canPlay ? 1 : 0);
  store.Save();
  RefreshAudioSource();
}

}  // namespace game
