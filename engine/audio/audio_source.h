// A player of sounds on a scene object: one clip played, looped and stopped, plus any number of
// overlapping one-shots. Volume and mute apply to everything it plays; a muted source still plays
// (its position moves on), it is only silent. Playback state is kept here in real time, so it is
// the same with or without an audio device.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  // settings
  const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
  // A different clip stops what the main voice was playing; the same clip changes nothing.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);
  // 0..1, for the clip and the one-shots alike.
  float Volume() const { return _volume; }
  void SetVolume(float volume);
  bool Mute() const { return _mute; }
  void SetMute(bool mute);
  // Starts the clip when the object wakes.
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  // playback
  // Plays the clip from its start (again, if it was playing).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays a clip once over whatever is playing, at volume × volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  // The clip is playing (one-shots are counted separately).
  bool IsPlaying() const { return _main.playing; }
  std::size_t PlayingOneShots() const { return _oneShots.size(); }
  // Seconds into the clip.
  float Time() const { return _main.position; }
  void SetTime(float seconds);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Playback {
    std::shared_ptr<const AudioClip> clip;
    AudioDevice::VoiceId voice = 0;
    float position = 0;
    float volumeScale = 1;
    bool playing = false;
  };

  float Gain(const Playback& playback) const { return _mute ? 0.0f : _volume * playback.volumeScale; }
  void ApplyGain();
  // Only a stop before the clip's end goes to the journal.
  static void StopPlayback(Playback& playback, bool beforeItsEnd = true);

  std::shared_ptr<const AudioClip> _clip;
  Playback _main;
  std::vector<Playback> _oneShots;
  float _volume = 1;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = false;
  bool _mainAudible = false;  // the main clip's gain was above 0 when last set (for the journal)
};

}  // namespace engine
