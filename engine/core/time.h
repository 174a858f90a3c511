// Frame timing as the game reads it: frame time, fixed step, time since start (scaled), real time,
// time scale, frame count, target frame rate. The runtime advances it; game code only reads it
// (and sets the time scale and target frame rate).
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds of the current frame, scaled; inside a fixed step it is the fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  // Game time since start, scaled by the time scale.
  static double SinceStart();
  // Time since start that ignores the time scale (and pauses): sum of unscaled frame times.
  static double RealTime();
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  static std::int64_t FrameCount();
  // Frames per second the desktop backend paces to; -1 means as fast as it can.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool InFixedStep();

  // Runtime side.
  static void Reset();
  static void BeginFrame(float unscaledSeconds);
  static void BeginFixedStep();
  static void EndFixedStep();
  static constexpr float kFixedStep = 0.02f;
};

}  // namespace engine
