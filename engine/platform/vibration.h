// The phone's vibration: predefined patterns and whether the device can play them. Every pattern
// played goes into a journal with its game time, so headless runs and tests can read back what the
// player would have felt. Where a motor is attached (the desktop's SDL rumble on a game controller
// or haptic device, see sdl_rumble.h) the pattern is also felt; without one a debug log line
// stands in; a phone's browser buzzes.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/core/channel.h"

namespace engine {

enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };
std::string_view HapticPatternName(HapticPattern pattern);

class VibrationMotor;

struct PlayedHaptic {
  HapticPattern pattern;
  double time;  // game time since start, seconds
};

class Vibration {
 public:
  // channels: every pattern played, so a scripted run can trace what the player felt
  static inline Channel<HapticPattern> Played{"Vibration.Played"};

  // None plays and records nothing.
  static void Play(HapticPattern pattern);
  static bool SupportsHaptics();
  // Platforms and tests say whether the device has a motor (true until told otherwise).
  static void SetSupported(bool supported);
  // What plays a pattern on real hardware; nullptr detaches it (the log line stands in again).
  // The motor must outlive its attachment.
  static void AttachMotor(VibrationMotor* motor);
  static bool HasMotor();

  // The most recent patterns, oldest first; the oldest half is dropped once kJournalSize are kept.
  static constexpr std::size_t kJournalSize = 1024;
  static std::span<const PlayedHaptic> Journal();
  static void ClearJournal();
};

// A device that can be felt: plays one predefined pattern at a time, a newer one replacing it.
class VibrationMotor {
 public:
  virtual ~VibrationMotor() = default;
  virtual void Play(HapticPattern pattern) = 0;
};

// How strong and how long each pattern is on a rumble motor: the low- and high-frequency motors'
// strengths (0..1) and the length in milliseconds. Taps are short and light, outcomes longer.
struct RumbleShape {
  float low;
  float high;
  int milliseconds;
};
RumbleShape RumbleShapeOf(HapticPattern pattern);

}  // namespace engine
