// The phone's vibration: predefined patterns and whether the device can play them. Every pattern
// played goes into a journal with its game time, so headless runs and tests can read back what the
// player would have felt; a desktop build has no motor and only writes a debug log line; a phone's browser buzzes.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/core/channel.h"

namespace engine {

enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };
std::string_view HapticPatternName(HapticPattern pattern);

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

  // The most recent patterns, oldest first; the oldest half is dropped once kJournalSize are kept.
  static constexpr std::size_t kJournalSize = 1024;
  static std::span<const PlayedHaptic> Journal();
  static void ClearJournal();
};

}  // namespace engine
