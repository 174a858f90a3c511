/*
 * Keeps the frame clock in one shared g_time. BeginFrame stores the frame's length and advances
 * both totals and the count, while BeginFixedStep and EndFixedStep bracket the stretch in which
 * DeltaTime returns the fixed step. The pair sets a plain flag, so it does not nest.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

namespace {
struct TimeState {
  float unscaledDelta = 0;
  float timeScale = 1;
  double sinceStart = 0;
  double realTime = 0;
  std::int64_t frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
};
TimeState g_time;
}  // namespace

float Time::DeltaTime() { return g_time.inFixedStep ? kFixedStep : g_time.unscaledDelta * g_time.timeScale; }
float Time::UnscaledDeltaTime() { return g_time.unscaledDelta; }
float Time::FixedDeltaTime() { return kFixedStep; }
double Time::SinceStart() { return g_time.sinceStart; }
double Time::RealTime() { return g_time.realTime; }
float Time::TimeScale() { return g_time.timeScale; }
void Time::SetTimeScale(float scale) { g_time.timeScale = std::max(0.0f, scale); }
std::int64_t Time::FrameCount() { return g_time.frameCount; }
int Time::TargetFrameRate() { return g_time.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { g_time.targetFrameRate = fps <= 0 ? -1 : fps; }
bool Time::InFixedStep() { return g_time.inFixedStep; }

void Time::Reset() { g_time = TimeState{}; }

void Time::BeginFrame(float unscaledSeconds) {
  g_time.unscaledDelta = std::max(0.0f, unscaledSeconds);
  // Uses the scale in force now: 0.02 s at scale 0.5 adds 0.01. A later SetTimeScale changes
  // DeltaTime at once but SinceStart only from the next frame.
  g_time.sinceStart += static_cast<double>(g_time.unscaledDelta) * g_time.timeScale;
  g_time.realTime += g_time.unscaledDelta;
  ++g_time.frameCount;
}

void Time::BeginFixedStep() { g_time.inFixedStep = true; }
void Time::EndFixedStep() { g_time.inFixedStep = false; }

}  // namespace engine
