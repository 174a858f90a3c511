// Sounds made by code for the game's content: tones that glide between two pitches, filtered
// noise, envelopes, mixing at a time offset and seamless loops. Mono float samples in, clips out;
// deterministic (noise takes a seed), so the same build always makes the same sounds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw };

// Seconds for attack, decay and release; sustain is a level 0..1 held until the release begins.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.1f;
};

// sources
// A tone whose pitch glides exponentially from startHz to endHz over its length.
std::vector<float> Tone(Wave wave, float startHz, float endHz, float seconds, float amplitude = 0.5f,
                        int sampleRate = kSampleRate);
// White noise, darkened by a one-pole low-pass: smoothing 0 leaves it white, near 1 makes a rumble.
std::vector<float> Noise(float seconds, float amplitude, std::uint32_t seed, float smoothing = 0,
                         int sampleRate = kSampleRate);

// shaping
void ApplyEnvelope(std::vector<float>& samples, const Envelope& envelope, int sampleRate = kSampleRate);
// Multiplies by a sine wobble of the given rate and depth 0..1 (a drill's flutter, a spray's hiss).
void ApplyTremolo(std::vector<float>& samples, float hz, float depth, int sampleRate = kSampleRate);
// Takes the hiss off: a one-pole low-pass with its corner at cutoffHz (6 dB per octave above it;
// run it twice for a steeper slope). Levels below the corner stay as they were.
void LowPass(std::vector<float>& samples, float cutoffHz, int sampleRate = kSampleRate);
// Scales so the loudest sample has this magnitude (silence stays silence).
void Normalize(std::vector<float>& samples, float peak = 0.9f);
// Adds source into target starting atSeconds in, growing target as needed.
void MixInto(std::vector<float>& target, const std::vector<float>& source, float gain = 1, float atSeconds = 0,
             int sampleRate = kSampleRate);
// Folds the last crossfadeSeconds over the start, so the sound loops without a click.
void MakeLoopable(std::vector<float>& samples, float crossfadeSeconds, int sampleRate = kSampleRate);

// Cuts the samples to loopSeconds and adds what rang on past it onto the start, so notes that
// ring over the loop's end carry on into its next turn.
void WrapTail(std::vector<float>& samples, float loopSeconds, int sampleRate = kSampleRate);

// A mono clip of the samples.
std::shared_ptr<AudioClip> MakeClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

}  // namespace engine::synth
