/*
 * Measures a clip's interleaved samples directly, giving linear levels that Decibels can convert.
 */
#include "engine/audio/loudness.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine {

std::vector<float> RmsPerWindow(const AudioClip& clip, float windowSeconds) {
  const auto channels = static_cast<std::size_t>(clip.Channels());
  const auto frames = static_cast<std::size_t>(std::lround(windowSeconds * static_cast<float>(clip.SampleRate())));
  std::vector<float> windows;
  // A window that rounds to no frames would never move the loop below forward, so the result is
  // empty.
  if (frames == 0) return windows;
  const std::vector<float>& samples = clip.Samples();
  const std::size_t values = frames * channels;
  for (std::size_t start = 0; start + values <= samples.size(); start += values) {
    double sum = 0;
    for (std::size_t i = start; i < start + values; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    windows.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(values))));
  }
  return windows;
}

float PeakOf(const AudioClip& clip) {
  float peak = 0;
  for (const float sample : clip.Samples()) peak = std::max(peak, std::abs(sample));
  return peak;
}

float LargestStep(const AudioClip& clip) {
  const auto channels = static_cast<std::size_t>(clip.Channels());
  const std::vector<float>& samples = clip.Samples();
  float step = 0;
  // The same channel's previous sample lies `channels` places back, so left is never compared with
  // right, and the first frame, which has none before it, is skipped.
  for (std::size_t i = channels; i < samples.size(); ++i)
    step = std::max(step, std::abs(samples[i] - samples[i - channels]));
  return step;
}

// The floor keeps zero out of the logarithm and meets the curve, as 1e-6 is -120 dB; 0.5 gives
// about -6.
float Decibels(float level) { return level > 1e-6f ? 20 * std::log10(level) : -120.0f; }

}  // namespace engine
