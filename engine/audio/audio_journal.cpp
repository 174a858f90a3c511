/*
 * Holds the latest audio events in one fixed buffer and passes each on to listeners as it arrives.
 * Adding writes the event with a view of its kept clip name, drops the oldest record once the
 * window is over capacity, then raises Added. Readers get a span straight into that buffer. All
 * calls share one state and nothing locks it, so they must not overlap across threads.
 */
#include "engine/audio/audio_journal.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// The records live in a window [first, end) of storage twice the capacity: when the window reaches
// the end, the newest records move to the front in one go, so each add costs O(1) on average.
struct JournalState {
  JournalState() { storage.resize(2 * AudioJournal::kCapacity); }

  std::vector<AudioJournal::Record> storage;
  std::size_t first = 0;
  std::size_t end = 0;
  std::size_t total = 0;
  std::unordered_set<std::string> names;  // never shrinks: records point into it
};

JournalState& Journal() {
  // Built on first use, so code that runs before main can already keep names or add records.
  static JournalState state;
  return state;
}

std::string_view KeptName(JournalState& journal, const std::string& name) {
  // A known name is found without allocating. Set nodes stay where they are on a rehash, so views
  // handed out earlier keep pointing at live text.
  auto found = journal.names.find(name);
  if (found == journal.names.end()) found = journal.names.insert(name).first;
  return *found;
}
}  // namespace

void AudioJournal::Add(Event event, const AudioClip& clip, bool loop, float gain) {
  JournalState& journal = Journal();
  if (journal.end == journal.storage.size()) {
    // With 8192 slots, first is 4096 when end reaches 8192: those 4096 records move to slots 0 to
    // 4095 and writing goes on at 4096.
    std::move(journal.storage.begin() + static_cast<std::ptrdiff_t>(journal.first), journal.storage.end(),
              journal.storage.begin());
    journal.end -= journal.first;
    journal.first = 0;
  }
  journal.storage[journal.end++] = {event, KeptName(journal, clip.Name()), loop, gain, Time::SinceStart()};
  if (journal.end - journal.first > kCapacity) ++journal.first;
  ++journal.total;
  Added.Raise(journal.storage[journal.end - 1]);
}

void AudioJournal::KeepName(const std::string& name) { KeptName(Journal(), name); }

std::span<const AudioJournal::Record> AudioJournal::Records() {
  const JournalState& journal = Journal();
  return std::span<const Record>(journal.storage).subspan(journal.first, journal.end - journal.first);
}

std::size_t AudioJournal::TotalAdded() { return Journal().total; }

std::string_view AudioEventName(AudioJournal::Event event) {
  switch (event) {
    case AudioJournal::Event::Started:
      return "Started";
    case AudioJournal::Event::Stopped:
      return "Stopped";
    case AudioJournal::Event::Silenced:
      return "Silenced";
    case AudioJournal::Event::Resumed:
      return "Resumed";
  }
  return "Started";
}

std::string TraceValue(const AudioJournal::Record& record) {
  return "{\"event\":" + detail::TraceQuote(AudioEventName(record.event)) +
         ",\"clip\":" + detail::TraceQuote(record.clip) + ",\"loop\":" + (record.loop ? "true" : "false") +
         ",\"gain\":" + detail::TraceNumber(record.gain) + ",\"time\":" + detail::TraceNumber(record.gameTime) + "}";
}

void AudioJournal::Clear() {
  JournalState& journal = Journal();
  // The names stay, since a record copied out earlier still views its clip's name.
  journal.first = journal.end = journal.total = 0;
}

}  // namespace engine
