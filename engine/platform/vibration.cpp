#include "engine/platform/vibration.h"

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
  std::vector<PlayedHaptic> journal;
};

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
  if (journal.size() >= kJournalSize) journal.erase(journal.begin(), journal.begin() + kJournalSize / 2);
  journal.push_back({pattern, Time::SinceStart()});
  if (Log::Level() <= LogLevel::Debug) Log::Debug("Vibration: " + std::string(HapticPatternName(pattern)));
#ifdef __EMSCRIPTEN__
  // A phone's browser has one motor and one knob: how long it runs.
  static constexpr std::array<int, 7> kMilliseconds{10, 30, 40, 60, 15, 25, 40};
  if (State().supported) web::Vibrate(kMilliseconds[static_cast<std::size_t>(pattern)]);
#endif
  Played.Raise(pattern);
}

bool Vibration::SupportsHaptics() { return State().supported; }
void Vibration::SetSupported(bool supported) { State().supported = supported; }
std::span<const PlayedHaptic> Vibration::Journal() { return State().journal; }
void Vibration::ClearJournal() { State().journal.clear(); }

}  // namespace engine
