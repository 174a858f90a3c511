// A sound held in memory: interleaved float samples (-1..1) at a sample rate, mono or stereo,
// made by code (see synth.h) or read from a RIFF WAVE file. Clips are shared and never change
// once made; the audio device uploads each one the first time it is played.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Samples are interleaved frames of `channels` values each; channels must be 1 or 2.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  // making
  static std::shared_ptr<AudioClip> FromPcm16(std::string name, int sampleRate, int channels,
                                              const std::vector<std::int16_t>& samples);
  // Reads 8/16/24/32-bit integer or 32-bit float PCM, mono or stereo; nullptr (and a log line
  // naming the file and the reason) for anything else.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
  // The same from bytes in memory; `error` says why when it returns nullptr.
  static std::shared_ptr<AudioClip> ParseWav(std::span<const std::uint8_t> bytes, std::string name, std::string& error);
  // 16-bit PCM WAVE bytes of the clip (for tools and for listening to generated sounds).
  std::vector<std::uint8_t> ToWav() const;

  // reading
  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }
  std::size_t Frames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
  float LengthSeconds() const { return static_cast<float>(Frames()) / static_cast<float>(_sampleRate); }
  const std::vector<float>& Samples() const { return _samples; }
  // The samples clamped and rounded to 16 bits.
  std::vector<std::int16_t> ToPcm16() const;

 private:
  std::string _name;
  int _sampleRate;
  int _channels;
  std::vector<float> _samples;
};

}  // namespace engine
