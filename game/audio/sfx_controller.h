// Plays the sound effects in answer to game events: one-shots for taps, stage changes, coins,
// skins and single issue events, overlapping on one player, and the work loops (drill, foam,
// paint) on a second player that fades in while an issue is worked and out shortly after the
// work stops. The switch under "SfxEnabled" mutes both players; the handlers run either way.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/config/audio_config.h"

namespace engine {
class AudioSource;
}

namespace game {

class SFXController : public engine::Component {
 public:
  // channels
  // Effects on: on the controller's first frame and at every switch.
  static inline engine::Channel<bool> SoundEffectsEnabled{"SFXController.SoundEffectsEnabled"};

  // ---- Settings key: 1 is on, anything else off
  static constexpr const char* kEnabledKey = "SfxEnabled";
  static bool StoredEnabled();

  // ---- Tuning
  static constexpr float kPlaySoundTimeLimit = 0.1f;        // shortest gap between two flake sounds
  static constexpr float kDecayPullProgressChange = 0.15f;  // extraction progress per pulling sound
  static constexpr float kTurnOffLoopTime = 0.2f;           // seconds without work before the loop fades
  static constexpr int kRouletteJumps = 15;
  static constexpr float kRouletteStep = 0.1f;

  // The players; the loop player may be authored, otherwise one is made on a child object.
  engine::AudioSource* loopSource = nullptr;

  // ---- State, for tests
  bool CanPlay() const { return _canPlay; }
  const engine::AudioSource& OneShotPlayer() const { return *_source; }
  const engine::AudioSource& LoopPlayer() const { return *loopSource; }

  // ---- Lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Roulette {
    int jumpsLeft;
    float wait;
  };

  void RefreshAudioSource();
  void SfxToggled();
  void PlayOnce(const Clip& clip);
  void PlayRandom(const std::vector<Clip>& clips);
  void TriggerLoop(const Clip& clip);
  void FadeLoop(float dt);
  void RunRoulettes(float dt);

  void OnStageFinished(bool success, bool skipped);
  void OnSkinUnlockingStarted();
  void OnRemovingStarted();
  void OnDeadToothProgressChanged(float progress);
  void OnDecayFragmentRemoved();

  const SFXConfig* _config = nullptr;
  engine::AudioSource* _source = nullptr;
  bool _canPlay = true;
  float _playSoundTimer = 0;
  float _decayProgressCounter = 0;
  float _turnOffLoopTimer = kTurnOffLoopTime;
  std::vector<Roulette> _roulettes;
  // The clips started this frame: several teeth fixed at once sound one jingle, not a stack of
  // them that would clip.
  std::array<const void*, 8> _startedThisFrame{};
  std::size_t _startedCount = 0;
  std::int64_t _startedFrame = -1;
  // Its own generator: picking sounds must not move the game's shared random sequence.
  std::minstd_rand _random{0x5f3759df};
};

}  // namespace game
