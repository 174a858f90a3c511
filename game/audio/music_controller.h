// Plays the background theme for the whole game scene, looping. The switch under "MusicEnabled"
// mutes it; muted, the theme keeps its place, so switching back on carries on where it was.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}

namespace game {

struct MusicConfig;

class MusicController : public engine::Component {
 public:
  // channels
  // Music on: on the controller's first frame and at every switch.
  static inline engine::Channel<bool> MusicEnabled{"MusicController.MusicEnabled"};

  // ---- Settings key: 1 is on, anything else off
  static constexpr const char* kEnabledKey = "MusicEnabled";
  static bool StoredEnabled();

  // ---- State, for tests
  bool CanPlay() const { return _canPlay; }
  const engine::AudioSource& Player() const { return *_source; }

  // ---- Lifecycle
  void Awake() override;
  void Start() override;

 private:
  void RefreshAudioSource();
  void MusicToggled();

  const MusicConfig* _config = nullptr;
  engine::AudioSource* _source = nullptr;
  bool _canPlay = true;
};

}  // namespace game
