// The sound output: OpenAL Soft when a device opens (or its loopback output, which renders the mix
// on request for recordings), otherwise silence. With no device (CI, a
// headless run) nothing fails: every call still succeeds, the sources keep their playback state,
// and one log line says the game runs silent. Voices are the device's side of what a source plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioDevice {
 public:
  using VoiceId = std::uint32_t;  // 0 is "none"

  // opening and closing
  // Opens the named output (nullptr: the system's default). False when none opens: the game then
  // runs silent, and says so in the log once.
  static bool Open(const char* deviceName = nullptr);
  // Opens OpenAL Soft's loopback output (ALC_SOFT_loopback): nothing reaches a speaker and the
  // mix advances only when RenderMix asks for it, so a recording follows game time, not the wall
  // clock, and is the same on every run. False, with `why` filled in, when no loopback context can
  // be made; the device is then closed (silent).
  static bool OpenLoopback(int sampleRate, std::string& why);
  // True while the output is the loopback one.
  static bool IsLoopback();
  static int LoopbackSampleRate();
  // The next `frames` frames of the mix as interleaved 16-bit stereo (2 × frames values); false
  // unless the output is the loopback one.
  static bool RenderMix(std::int16_t* samples, int frames);
  // Runs silent on purpose (headless); logs that once too.
  static void OpenSilent();
  // Stops every voice and releases the device; sources carry on silently.
  static void Close();
  // True while sound reaches a real output.
  static bool IsAudible();
  // Closes and forgets everything, the silent notice included, as at process start (tests).
  static void Reset();

  // the whole mix
  // Paused output holds every voice where it is (the window lost focus, an ad covers the game).
  // The mix fades out first and the voices are held kPauseFadeFrames frames later (see Update);
  // resuming fades them back in where they stopped.
  static void SetPaused(bool paused);
  static bool Paused();
  static constexpr int kPauseFadeFrames = 2;
  // Once a frame (audio sources call it): holds the voices of a pause whose fade has run.
  static void Update();
  static void SetMasterVolume(float volume);
  static float MasterVolume();

  // voices, for audio sources
  // Starts the clip at offsetSeconds; returns 0 when silent or out of voices.
  static VoiceId StartVoice(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain, float offsetSeconds);
  static void SetVoiceGain(VoiceId voice, float gain);
  static void SetVoiceLooping(VoiceId voice, bool loop);
  static void SeekVoice(VoiceId voice, float seconds);
  static void StopVoice(VoiceId voice);
  // Voices the output holds now (finished ones are reclaimed as new ones start).
  static std::size_t LiveVoices();
};

}  // namespace engine
