#include "engine/audio/audio_journal.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace engine {

namespace {
struct JournalState {
  std::deque<AudioJournal::Record> records;
  std::size_t total = 0;
};
JournalState g_journal;
}  // namespace

void AudioJournal::Add(Event event, const AudioClip& clip, bool loop, float gain) {
  if (g_journal.records.size() == kCapacity) g_journal.records.pop_front();
  g_journal.records.push_back({event, clip.Name(), loop, gain, Time::SinceStart()});
  ++g_journal.total;
}

const std::deque<AudioJournal::Record>& AudioJournal::Records() { return g_journal.records; }

std::size_t AudioJournal::TotalAdded() { return g_journal.total; }

void AudioJournal::Clear() { g_journal = {}; }

}  // namespace engine
