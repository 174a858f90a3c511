// What the game's audio sources did, in order: every voice started (clip, looping, gain, game
// time), and every clip stopped, faded to silence or brought back. Tests and the automation trace
// read it to know what was heard without listening; it is kept the same with or without a device.
// It holds the most recent kCapacity records in storage made once, so a long run costs a bounded
// amount of memory and adding a record allocates nothing (a clip's name is kept once, the first
// time it is heard).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/channel.h"

namespace engine {

class AudioClip;

class AudioJournal {
 public:
  enum class Event {
    Started,   // a clip or a one-shot began
    Stopped,   // a clip was stopped or replaced before its end
    Silenced,  // a playing clip's gain fell to 0 (muted or faded out)
    Resumed,   // a playing clip's gain rose above 0 again
  };
  struct Record {
    Event event;
    std::string_view clip;  // kept for the whole run
    bool loop;
    float gain;
    double gameTime;  // seconds, scaled, since the start
  };
  static constexpr std::size_t kCapacity = 4096;

  // Every record as it is added, so a scripted run can trace what was heard.
  static inline Channel<const Record&> Added{"AudioJournal.Added"};

  static void Add(Event event, const AudioClip& clip, bool loop, float gain);
  // Keeps a clip's name ahead, so its first record allocates nothing either (the clip library
  // does it for every clip it is given).
  static void KeepName(const std::string& name);
  // Oldest first; valid until the next Add or Clear.
  static std::span<const Record> Records();
  // Records added since the start or the last Clear, including those no longer held.
  static std::size_t TotalAdded();
  static void Clear();
};

std::string_view AudioEventName(AudioJournal::Event event);
// A record reads as {"event":"Started","clip":"sfx/drill_loop","loop":true,"gain":1,"time":2.5} in traces.
std::string TraceValue(const AudioJournal::Record& record);

}  // namespace engine
