/*
 * Plays clips through OpenAL, with all state in one global that the static methods share. Opening
 * a normal or loopback output makes a context current; starting a voice then takes a source from
 * the idle pool or creates one, attaches the clip's uploaded buffer and hands out an id. Later
 * calls look the voice up by that id and do nothing when it is gone. Finished voices and buffers
 * of dead clips are collected lazily, when a start finds the pool empty. Pausing takes two steps,
 * a fade at once and the hold in a later per-frame update.
 */
#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
// The loopback output (recording the mix) needs OpenAL Soft's extensions; a browser's OpenAL has none.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define SMILE_AL_LOOPBACK 1
#endif

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// OpenAL Soft mixes up to 256 sources by default; leave a margin for the system.
constexpr std::size_t kMaxVoices = 200;

struct Voice {
  ALuint source = 0;
  std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while it plays
};

// The weak pointer shows whether the clip still exists without keeping it alive, so the upload
// cache does not hold on to samples that nobody else uses.
struct UploadedClip {
  std::weak_ptr<const AudioClip> clip;
  ALuint buffer = 0;
};

// Everything tied to one open output. Close replaces it whole, while the volume, the pause flag
// and the id counter in DeviceState carry over to the next output.
struct OpenAl {
  ALCdevice* device = nullptr;
  void (*renderSamples)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;  // set while the output is the loopback one
  int loopbackRate = 0;
  ALCcontext* context = nullptr;
  std::unordered_map<AudioDevice::VoiceId, Voice> voices;
  std::unordered_map<const AudioClip*, UploadedClip> buffers;
  std::vector<ALuint> idleSources;
};

struct DeviceState {
  OpenAl al;
  bool audible = false;
  bool saidSilent = false;
  bool paused = false;
  float masterVolume = 1;
  // Starts at 1 because 0 means "none". It is not reset by Close, so an id from an earlier output
  // does not match a voice of the next one.
  AudioDevice::VoiceId nextVoice = 1;
  // A pause first fades the mix out (the listener's gain glides to 0 over the next mix) and holds
  // the voices only on a later frame: cut off mid-wave they would click.
  bool holdPending = false;
  std::int64_t holdFrame = 0;
};
DeviceState g_audio;

void SaySilentOnce(const char* why) {
  if (g_audio.saidSilent) return;
  g_audio.saidSilent = true;
  Log::Warning(std::string("Audio:: ") + why + ", running silent");
}

Voice* FindVoice(AudioDevice::VoiceId id) {
  auto it = g_audio.al.voices.find(id);
  return it == g_audio.al.voices.end() ? nullptr : &it->second;
}

// Detaching the buffer matters as much as stopping: OpenAL refuses to delete a buffer that is
// still attached to a source. The iterator is invalid afterwards, because the erase comes last.
void ReleaseVoice(std::unordered_map<AudioDevice::VoiceId, Voice>::iterator it) {
  alSourceStop(it->second.source);
  alSourcei(it->second.source, AL_BUFFER, 0);
  g_audio.al.idleSources.push_back(it->second.source);
  g_audio.al.voices.erase(it);
}

// Gives sources that finished by themselves back to the pool, then drops buffers nobody can play.
void Reclaim() {
  OpenAl& al = g_audio.al;
  // Voices go first, since releasing one drops its hold on the clip; if that was the last owner,
  // the loop below frees the buffer in the same pass.
  for (auto it = al.voices.begin(); it != al.voices.end();) {
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // Taken before ReleaseVoice erases the entry that `it` points to.
    auto next = std::next(it);
    if (state == AL_STOPPED) ReleaseVoice(it);
    it = next;
  }
  for (auto it = al.buffers.begin(); it != al.buffers.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = al.buffers.erase(it);
    } else {
      ++it;
    }
  }
}

// Uploads a clip on first use and returns the same buffer while that clip lives. The cache is
// keyed by address, which a new clip can reuse after the old one is destroyed, so an expired weak
// pointer forces a fresh upload.
ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  UploadedClip& uploaded = g_audio.al.buffers[clip.get()];
  if (uploaded.buffer != 0 && !uploaded.clip.expired()) return uploaded.buffer;
  if (uploaded.buffer != 0) alDeleteBuffers(1, &uploaded.buffer);  // an old clip at the same address
  uploaded.clip = clip;
  alGenBuffers(1, &uploaded.buffer);
  const std::vector<std::int16_t> pcm = clip->ToPcm16();
  alBufferData(uploaded.buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->SampleRate());
  return uploaded.buffer;
}

// Tries the idle pool, then a reclaim, and only then a new source. Sources are thus created only
// when none are idle, which keeps their total within kMaxVoices. Returns 0 when the limit is
// reached or OpenAL refuses.
ALuint AcquireSource() {
  OpenAl& al = g_audio.al;
  if (al.idleSources.empty()) Reclaim();
  if (!al.idleSources.empty()) {
    const ALuint source = al.idleSources.back();
    al.idleSources.pop_back();
    return source;
  }
  if (al.voices.size() >= kMaxVoices) return 0;
  ALuint source = 0;
  // Clears any earlier error, so the check below tells only about alGenSources.
  alGetError();
  alGenSources(1, &source);
  return alGetError() == AL_NO_ERROR ? source : 0;
}
}  // namespace

bool AudioDevice::Open(const char* deviceName) {
  Close();
  OpenAl& al = g_audio.al;
  al.device = alcOpenDevice(deviceName);
  if (al.device) al.context = alcCreateContext(al.device, nullptr);
  if (!al.context || !alcMakeContextCurrent(al.context)) {
    // Close copes with a half-open state: it frees the context and the device only if they exist.
    Close();
    SaySilentOnce("no audio device");
    return false;
  }
  g_audio.audible = true;
  // The pause flag outlives a device, so an output opened during a pause must start muted.
  alListenerf(AL_GAIN, g_audio.paused ? 0.0f : g_audio.masterVolume);
  Log::Info(std::string("Audio:: playing on ") + alcGetString(al.device, ALC_DEVICE_SPECIFIER));
  return true;
}

bool AudioDevice::OpenLoopback(int sampleRate, std::string& why) {
  Close();
  OpenAl& al = g_audio.al;
#ifndef SMILE_AL_LOOPBACK
  (void)al;
  (void)sampleRate;
  why = "this OpenAL has no ALC_SOFT_loopback extension";
  return false;
#else
  // Asked of the null device because the entry points are needed before any device can be opened.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    why = "this OpenAL has no ALC_SOFT_loopback extension";
    return false;
  }
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto formatSupported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopback || !formatSupported || !renderSamples) {
    why = "the loopback functions are missing";
    return false;
  }
  al.device = openLoopback(nullptr);
  if (!al.device) {
    why = "the loopback device did not open";
    return false;
  }
  // RenderMix writes 16-bit stereo, so this format has to be supported before a context is made
  // with it.
  if (!formatSupported(al.device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
    why = "16-bit stereo at " + std::to_string(sampleRate) + " Hz is not a loopback format here";
    Close();
    return false;
  }
  // Plain stereo: no head-related filtering, so the recording is the mix itself.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  al.context = alcCreateContext(al.device, attributes);
  if (!al.context || !alcMakeContextCurrent(al.context)) {
    why = "no context could be made on the loopback device";
    Close();
    return false;
  }
  // Set only once the context is current, so IsLoopback stays false after a failed open.
  al.renderSamples = renderSamples;
  al.loopbackRate = sampleRate;
  g_audio.audible = true;
  alListenerf(AL_GAIN, g_audio.paused ? 0.0f : g_audio.masterVolume);
  Log::Info("Audio:: rendering the mix through the loopback output at " + std::to_string(sampleRate) + " Hz");
  return true;
#endif
}

bool AudioDevice::IsLoopback() { return g_audio.al.renderSamples != nullptr; }

int AudioDevice::LoopbackSampleRate() { return g_audio.al.loopbackRate; }

// The caller provides room for both channels: 800 frames write 1600 values.
bool AudioDevice::RenderMix(std::int16_t* samples, int frames) {
  OpenAl& al = g_audio.al;
  if (!al.renderSamples || frames < 0) return false;
  al.renderSamples(al.device, samples, frames);
  return true;
}

void AudioDevice::OpenSilent() {
  Close();
  SaySilentOnce("no audio output asked for");
}

// The order matters: sources go before the buffers attached to them, the context must be current
// while both are deleted, and it must be released and destroyed before its device closes. Calling
// this with nothing open is fine.
void AudioDevice::Close() {
  OpenAl& al = g_audio.al;
  if (al.context) {
    for (auto& [id, voice] : al.voices) alDeleteSources(1, &voice.source);
    if (!al.idleSources.empty()) alDeleteSources(static_cast<ALsizei>(al.idleSources.size()), al.idleSources.data());
    for (auto& [clip, uploaded] : al.buffers) alDeleteBuffers(1, &uploaded.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(al.context);
  }
  if (al.device) alcCloseDevice(al.device);
  al = OpenAl{};
  g_audio.audible = false;
  g_audio.holdPending = false;
}

bool AudioDevice::IsAudible() { return g_audio.audible; }

void AudioDevice::Reset() {
  // Must come first, as the assignment below would forget the OpenAL handles without freeing them.
  Close();
  g_audio = DeviceState{};
}

void AudioDevice::SetPaused(bool paused) {
  if (paused == g_audio.paused) return;
  g_audio.paused = paused;
  // With no output only the flag is kept; the next open reads it.
  if (!g_audio.audible) return;
  if (paused) {
    alListenerf(AL_GAIN, 0);
    g_audio.holdPending = true;
    // A pause on frame 100 holds the voices in the first Update from frame 102 on.
    g_audio.holdFrame = Time::FrameCount() + kPauseFadeFrames;
    return;
  }
  // Resuming before the hold came due cancels it; the voices are then still playing and only the
  // gain has to return.
  g_audio.holdPending = false;
  for (auto& [id, voice] : g_audio.al.voices) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    // Finished voices stay finished; only held or not yet started ones go on.
    if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(voice.source);
  }
  // The gain glides back up, so the held voices fade in where they stopped.
  alListenerf(AL_GAIN, g_audio.masterVolume);
}

void AudioDevice::Update() {
  if (!g_audio.holdPending || Time::FrameCount() < g_audio.holdFrame) return;
  g_audio.holdPending = false;
  for (auto& [id, voice] : g_audio.al.voices) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    // Voices that ended during the fade are left alone.
    if (state == AL_PLAYING) alSourcePause(voice.source);
  }
}

bool AudioDevice::Paused() { return g_audio.paused; }

void AudioDevice::SetMasterVolume(float volume) {
  g_audio.masterVolume = mathf::Clamp01(volume);
  // A paused mix stays faded out; the volume applies when it resumes.
  if (g_audio.audible && !g_audio.paused) alListenerf(AL_GAIN, g_audio.masterVolume);
}

float AudioDevice::MasterVolume() { return g_audio.masterVolume; }

AudioDevice::VoiceId AudioDevice::StartVoice(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain,
                                             float offsetSeconds) {
  if (!g_audio.audible || !clip || clip->Frames() == 0) return 0;
  // The source is acquired before the buffer, so a start that finds no free voice does not upload
  // the clip.
  const ALuint source = AcquireSource();
  if (source == 0) return 0;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  // A pooled source still carries the settings of its previous voice, so looping, gain and offset
  // are written on each start.
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_GAIN, gain);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // interface sounds: no position, no falloff
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcef(source, AL_SEC_OFFSET, offsetSeconds);
  if (!g_audio.paused) alSourcePlay(source);
  const VoiceId id = g_audio.nextVoice++;
  // Storing the clip here keeps its weak pointer in the cache from expiring, and so its buffer
  // from being deleted, while the source uses it.
  g_audio.al.voices[id] = {source, clip};
  return id;
}

void AudioDevice::SetVoiceGain(VoiceId voice, float gain) {
  if (Voice* v = FindVoice(voice)) alSourcef(v->source, AL_GAIN, gain);
}

void AudioDevice::SetVoiceLooping(VoiceId voice, bool loop) {
  if (Voice* v = FindVoice(voice)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioDevice::SeekVoice(VoiceId voice, float seconds) {
  if (Voice* v = FindVoice(voice)) alSourcef(v->source, AL_SEC_OFFSET, seconds);
}

// Returns the source to the pool at once, without waiting for Reclaim. Stopping an unknown or
// already stopped id does nothing.
void AudioDevice::StopVoice(VoiceId voice) {
  auto it = g_audio.al.voices.find(voice);
  if (it != g_audio.al.voices.end()) ReleaseVoice(it);
}

// Can include voices that have already finished, because Reclaim runs only when a start finds no
// idle source.
std::size_t AudioDevice::LiveVoices() { return g_audio.al.voices.size(); }

}  // namespace engine
