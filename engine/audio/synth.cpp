/*
 * Builds sounds as plain vectors of samples: sources make them, shaping functions change them in
 * place, MixInto layers them, and MakeClip turns the result into a clip. No state is kept between
 * calls, the sample rate included, so every step of one sound must be given the same rate.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine::synth {

namespace {
std::size_t SampleCount(float seconds, int sampleRate) {
  // Parts of a sample are cut off and negative time counts as none: 0.5 s at 44100 Hz is 22050
  // samples.
  return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
}

float WaveAt(Wave wave, double phase) {  // phase in cycles
  // Subtracting the floor, not truncating, brings a negative phase into 0..1 as well.
  const double t = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(2 * mathf::Pi * t));
    case Wave::Square:
      return t < 0.5 ? 1.0f : -1.0f;
    case Wave::Triangle:
      // Rises from -1 at 0 to 1 at half a cycle and falls back, so a triangle starts at -1, where
      // a sine starts at 0.
      return static_cast<float>(t < 0.5 ? 4 * t - 1 : 3 - 4 * t);
    case Wave::Saw:
      return static_cast<float>(2 * t - 1);
  }
  return 0;
}
}  // namespace

std::vector<float> Tone(Wave wave, float startHz, float endHz, float seconds, float amplitude, int sampleRate) {
  const std::size_t count = SampleCount(seconds, sampleRate);
  std::vector<float> samples(count);
  // The logarithm makes equal times cover equal pitch ratios: 200 to 800 Hz passes 400 halfway. A
  // ratio of 0 holds startHz when either pitch is not positive.
  const double ratio = startHz > 0 && endHz > 0 ? std::log(static_cast<double>(endHz) / startHz) : 0.0;
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = amplitude * WaveAt(wave, phase);
    const double along = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
    // The phase is summed step by step because the pitch moves; working it out from i and the
    // current pitch would bend the glide.
    phase += startHz * std::exp(ratio * along) / sampleRate;
  }
  return samples;
}

std::vector<float> Noise(float seconds, float amplitude, std::uint32_t seed, float smoothing, int sampleRate) {
  std::vector<float> samples(SampleCount(seconds, sampleRate));
  // The xorshift below can never leave 0, so a zero seed is swapped for a fixed one.
  std::uint32_t state = seed ? seed : 0x9E3779B9u;
  // At 1 no new noise would get in and the level correction would divide by zero.
  const float keep = mathf::Clamp(smoothing, 0.0f, 0.999f);
  // A low-pass loses level as it smooths; this brings the result back near the asked amplitude.
  const float makeUp = 1.0f / std::sqrt((1 - keep) / (1 + keep));
  float filtered = 0;
  for (float& sample : samples) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const float white = static_cast<float>(state) / 4294967295.0f * 2 - 1;
    filtered = filtered * keep + white * (1 - keep);
    sample = std::clamp(filtered * makeUp, -1.0f, 1.0f) * amplitude;
  }
  return samples;
}

void ApplyEnvelope(std::vector<float>& samples, const Envelope& e, int sampleRate) {
  const float length = static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
  const float releaseStart = std::max(0.0f, length - e.release);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    float level = e.sustain;
    // A zero attack or decay fails its test, so neither division meets a zero.
    if (t < e.attack)
      level = t / e.attack;
    else if (t < e.attack + e.decay)
      level = mathf::Lerp(1.0f, e.sustain, (t - e.attack) / e.decay);
    // The release scales whatever level the attack or decay has reached, so a short sound still
    // fades from where it is.
    if (t >= releaseStart && e.release > 0) level *= 1 - (t - releaseStart) / e.release;
    samples[i] *= std::max(0.0f, level);
  }
}

void ApplyTremolo(std::vector<float>& samples, float hz, float depth, int sampleRate) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    // The factor only lowers the level, between 1 and 1 - depth: depth 0.4 swings from 0.6 to 1.
    samples[i] *= 1 - depth * 0.5f * (1 + std::sin(2 * mathf::Pi * hz * t));
  }
}

void LowPass(std::vector<float>& samples, float cutoffHz, int sampleRate) {
  const float keep = std::exp(-2 * mathf::Pi * cutoffHz / static_cast<float>(sampleRate));
  float filtered = 0;
  for (float& sample : samples) {
    filtered = filtered * keep + sample * (1 - keep);
    sample = filtered;
  }
}

void Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0) return;
  for (float& s : samples) s *= peak / loudest;
}

void MixInto(std::vector<float>& target, const std::vector<float>& source, float gain, float atSeconds,
             int sampleRate) {
  const std::size_t offset = SampleCount(atSeconds, sampleRate);
  if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
  for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

void MakeLoopable(std::vector<float>& samples, float crossfadeSeconds, int sampleRate) {
  // Half the length is the limit, so the start and the tail folded onto it never overlap.
  const std::size_t fade = std::min(SampleCount(crossfadeSeconds, sampleRate), samples.size() / 2);
  if (fade == 0) return;
  const std::size_t tail = samples.size() - fade;
  for (std::size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    // The first sample becomes the tail's first, which followed the new last sample, so the loop
    // runs straight on; the original start then fades in. With 1000 samples and a fade of 100, 900
    // remain.
    samples[i] = samples[i] * w + samples[tail + i] * (1 - w);
  }
  samples.resize(tail);
}

void WrapTail(std::vector<float>& samples, float loopSeconds, int sampleRate) {
  const std::size_t loop = SampleCount(loopSeconds, sampleRate);
  if (loop == 0 || samples.size() <= loop) return;
  // A tail longer than the loop folds over more than once: with a loop of 100, samples 130 and 230
  // both land on 30.
  for (std::size_t i = loop; i < samples.size(); ++i) samples[i % loop] += samples[i];
  samples.resize(loop);
}

std::shared_ptr<AudioClip> MakeClip(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, std::move(samples));
}

}  // namespace engine::synth
