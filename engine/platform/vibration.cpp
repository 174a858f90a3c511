/*
 * Records and plays haptic patterns through one shared VibrationState. Play journals the pattern
 * with the game time, hands it to the attached motor or else to the debug log, buzzes the phone in
 * a browser build, and raises Played last, so a listener already finds the pattern in the journal.
 * RumbleShapeOf is the table a motor reads to turn a pattern into strengths and a length.
 */
#include "engine/platform/vibration.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web_page.h"
#endif

namespace engine {

namespace {

struct VibrationState {
  bool supported = true;
  VibrationMotor* motor = nullptr;
  std::vector<PlayedHaptic> journal;
};

// Built on first use, so a call from another file's static initialiser still finds it ready.
VibrationState& State() {
  static VibrationState state = [] {
    VibrationState s;
    // Room for the whole journal up front: playing a pattern never allocates during play.
    s.journal.reserve(Vibration::kJournalSize);
    return s;
  }();
  return state;
}

}  // namespace

std::string_view HapticPatternName(HapticPattern pattern) {
  static constexpr std::array<std::string_view, 8> kNames{"Selection",   "Success",      "Warning",     "Failure",
                                                          "LightImpact", "MediumImpact", "HeavyImpact", "None"};
  const auto index = static_cast<std::size_t>(pattern);
  return index < kNames.size() ? kNames[index] : "None";
}

void Vibration::Play(HapticPattern pattern) {
  if (pattern == HapticPattern::None) return;
  auto& journal = State().journal;
  // A full journal of 1024 loses its oldest 512, and the new entry then makes 513. Erasing keeps
  // the reserved capacity, and dropping half at once makes the shift rare.
  if (journal.size() >= kJournalSize) journal.erase(journal.begin(), journal.begin() + kJournalSize / 2);
  journal.push_back({pattern, Time::SinceStart()});
  if (VibrationMotor* motor = State().motor)
    motor->Play(pattern);
  else if (Log::Level() <= LogLevel::Debug)
    Log::Debug("Vibration: " + std::string(HapticPatternName(pattern)));
#ifdef __EMSCRIPTEN__
  // A phone's browser has one motor and one knob: how long it runs.
  static constexpr std::array<int, 7> kMilliseconds{10, 30, 40, 60, 15, 25, 40};
  // The table has seven entries; None, which would be index 7, has already returned above.
  if (State().supported) web::Vibrate(kMilliseconds[static_cast<std::size_t>(pattern)]);
#endif
  Played.Raise(pattern);
}

void Vibration::AttachMotor(VibrationMotor* motor) { State().motor = motor; }
bool Vibration::HasMotor() { return State().motor != nullptr; }

RumbleShape RumbleShapeOf(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Selection:
      return {0.0f, 0.3f, 18};
    case HapticPattern::Success:
      return {0.35f, 0.6f, 120};
    case HapticPattern::Warning:
      return {0.5f, 0.4f, 160};
    case HapticPattern::Failure:
      return {0.8f, 0.6f, 240};
    case HapticPattern::LightImpact:
      return {0.1f, 0.35f, 22};
    case HapticPattern::MediumImpact:
      return {0.35f, 0.55f, 35};
    case HapticPattern::HeavyImpact:
      return {0.7f, 0.85f, 50};
    case HapticPattern::None:
      break;
  }
  return {0, 0, 0};
}

bool Vibration::SupportsHaptics() { return State().supported; }
void Vibration::SetSupported(bool supported) { State().supported = supported; }
// The span views the live vector, so read it before the next Play or ClearJournal changes the
// entries.
std::span<const PlayedHaptic> Vibration::Journal() { return State().journal; }
void Vibration::ClearJournal() { State().journal.clear(); }

}  // namespace engine
