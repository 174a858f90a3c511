/*
 * Shares ownership of registered clips with whoever finds them, so a clip in use lives on after it
 * is replaced or the library is cleared.
 */
#include "engine/audio/clip_library.h"

#include <map>
#include <string>

#include "engine/audio/audio_journal.h"

namespace engine {

namespace {
// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> g_clips;
}  // namespace

void ClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  const std::string name = clip->Name();
  AudioJournal::KeepName(name);
  g_clips[name] = std::move(clip);
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) {
  const auto it = g_clips.find(name);
  return it == g_clips.end() ? nullptr : it->second;
}

void ClipLibrary::Clear() { g_clips.clear(); }

}  // namespace engine
