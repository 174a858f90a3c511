/*
 * Runs playback on its own clock and mirrors each change onto device voices. Starting a sound
 * journals it and then asks for a voice; Update moves the positions and ends what has run out;
 * every stop goes through StopPlayback, which lets go of the voice. A voice of 0 means there is
 * none, and calls on a voice check for it first, so playback goes on without one.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_journal.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

namespace engine {

AudioSource::~AudioSource() {
  StopPlayback(_main);
  for (Playback& shot : _oneShots) StopPlayback(shot);
}

void AudioSource::StopPlayback(Playback& playback, bool beforeItsEnd) {
  if (playback.voice != 0) AudioDevice::StopVoice(playback.voice);
  // The flags are still those of the running sound here; once they are cleared below, a second
  // stop journals nothing.
  if (beforeItsEnd && playback.playing && playback.clip)
    AudioJournal::Add(AudioJournal::Event::Stopped, *playback.clip, false, 0);
  playback.voice = 0;
  playback.playing = false;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == _clip) return;
  StopPlayback(_main);
  _main.position = 0;
  _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  if (_main.voice != 0) AudioDevice::SetVoiceLooping(_main.voice, loop);
}

void AudioSource::SetVolume(float volume) {
  _volume = mathf::Clamp01(volume);
  ApplyGain();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  ApplyGain();
}

void AudioSource::ApplyGain() {
  if (_main.playing) {
    const bool audible = Gain(_main) > 0;
    // Only crossing zero is journalled: volume 0.8 to 0.3 adds nothing, 0.3 to 0 adds Silenced,
    // and 0 to 0.5 adds Resumed.
    if (audible != _mainAudible)
      AudioJournal::Add(audible ? AudioJournal::Event::Resumed : AudioJournal::Event::Silenced, *_main.clip, _loop,
                        Gain(_main));
    _mainAudible = audible;
  }
  if (_main.voice != 0) AudioDevice::SetVoiceGain(_main.voice, Gain(_main));
  for (const Playback& shot : _oneShots)
    if (shot.voice != 0) AudioDevice::SetVoiceGain(shot.voice, Gain(shot));
}

void AudioSource::Play() {
  StopPlayback(_main);
  _main.position = 0;
  if (!_clip || _clip->Frames() == 0) return;
  _main.clip = _clip;
  _main.volumeScale = 1;
  _main.playing = true;
  // Set at the start so that a clip begun while muted is journalled once as Started with gain 0,
  // and unmuting it later counts as Resumed.
  _mainAudible = Gain(_main) > 0;
  AudioJournal::Add(AudioJournal::Event::Started, *_clip, _loop, Gain(_main));
  _main.voice = AudioDevice::StartVoice(_clip, _loop, Gain(_main), 0);
}

void AudioSource::Stop() {
  StopPlayback(_main);
  _main.position = 0;
  // A Playback does not stop its voice when destroyed, so the voices must be stopped before the
  // list that holds their ids is cleared.
  for (Playback& shot : _oneShots) StopPlayback(shot);
  _oneShots.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || clip->Frames() == 0) return;
  Playback shot;
  shot.clip = std::move(clip);
  // Negative scales become silence, but there is no upper limit: scale 2 at volume 0.5 gives gain
  // 1.
  shot.volumeScale = std::max(0.0f, volumeScale);
  shot.playing = true;
  AudioJournal::Add(AudioJournal::Event::Started, *shot.clip, false, Gain(shot));
  shot.voice = AudioDevice::StartVoice(shot.clip, false, Gain(shot), 0);
  _oneShots.push_back(std::move(shot));
}

void AudioSource::SetTime(float seconds) {
  if (!_clip) return;
  _main.position = std::clamp(seconds, 0.0f, _clip->LengthSeconds());
  if (_main.voice != 0) AudioDevice::SeekVoice(_main.voice, _main.position);
}

void AudioSource::Awake() {
  if (_playOnAwake) Play();
}

void AudioSource::Update() {
  AudioDevice::Update();
  // Sound runs in real time; a paused output holds every position.
  if (AudioDevice::Paused()) return;
  const float dt = Time::UnscaledDeltaTime();
  if (_main.playing) {
    const float length = _main.clip->LengthSeconds();
    _main.position += dt;
    if (_loop)
      _main.position = mathf::Repeat(_main.position, length);
    else if (_main.position >= length) {
      // Running out is not an early stop, so false keeps it out of the journal.
      StopPlayback(_main, false);
      _main.position = 0;
    }
  }
  for (Playback& shot : _oneShots) {
    shot.position += dt;
    if (shot.position >= shot.clip->LengthSeconds()) StopPlayback(shot, false);
  }
  // Finished shots are only marked in the loop above and erased here, so the vector does not
  // change while it is being walked.
  std::erase_if(_oneShots, [](const Playback& shot) { return !shot.playing; });
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
