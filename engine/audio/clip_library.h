// The game's sounds by name: content registers the clips it makes, and configuration assets name
// them ("sfx/tap_positive"). A name is looked up at load time, so a misspelt one is caught there.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipLibrary {
 public:
  // Under the clip's own name, replacing any clip of that name.
  static void Add(std::shared_ptr<const AudioClip> clip);
  // nullptr when no clip has the name.
  static std::shared_ptr<const AudioClip> Find(std::string_view name);
  static bool Has(std::string_view name) { return Find(name) != nullptr; }
  static void Clear();
};

}  // namespace engine
