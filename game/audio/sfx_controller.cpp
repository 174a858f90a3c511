/*
 * Plays the game's sound effects from two sources. Channels subscribed in Awake lead either to
 * PlayOnce, for single sounds on _source, or to TriggerLoop, for the tool sound on loopSource.
 * Update fades that loop and steps the roulette sequences. The switch only mutes the sources:
 * handlers, timers and counters keep running while it is off.
 */
#include "game/audio/sfx_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/audio/sfx_button.h"
#include "game/audio/sfx_enabled_toggle.h"
#include "game/economy/gold_controller.h"
#include "game/economy/skins_controller.h"
#include "game/issues/braces/braces.h"
#include "game/issues/cavities/hole.h"
#include "game/issues/engraving/gem_view.h"
#include "game/issues/extraction/dead_tooth.h"
#include "game/issues/grills/golden_grills_fragment.h"
#include "game/issues/plaque/decay_fragment.h"
#include "game/issues/shaping/sharpening_fragment.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/tooth.h"

namespace game {

namespace {
// Rates of the loop player's volume towards full while worked and towards silence after.
constexpr float kLoopFadeIn = 5;
constexpr float kLoopFadeOut = 7;
// A fading loop below this is silent: it is set to 0 so that it is silent exactly.
constexpr float kInaudible = 0.001f;
}  // namespace

bool SFXController::StoredEnabled() { return engine::SettingsStore::Instance().GetInt(kEnabledKey, 1) == 1; }

void SFXController::Awake() {
  _config = &gameObject().runtime().container().Resolve<SFXConfig>();
  _canPlay = StoredEnabled();
  _source = gameObject().GetComponent<engine::AudioSource>();
  if (_source == nullptr) _source = &gameObject().AddComponent<engine::AudioSource>();
  // The loop has a source of its own, so fading its volume leaves the single sounds alone. One
  // assigned beforehand is kept; otherwise a child object is made for it. It must exist before the
  // subscriptions, whose handlers use it unchecked.
  if (loopSource == nullptr)
    loopSource =
        &gameObject().runtime().CreateObject("SFX Loop", &gameObject().transform()).AddComponent<engine::AudioSource>();
  loopSource->SetLoop(true);
  loopSource->SetVolume(0);

  _subscriptions += StagesController::RequestStageSpawn.Subscribe(
      [this](int, const StageConfig&) { PlayOnce(_config->patientChanging); });
  _subscriptions += StagesController::StageFinished.Subscribe(
      [this](int, bool success, bool skipped) { OnStageFinished(success, skipped); });
  _subscriptions += SkinsController::ToothSkinUnlockingStarted.Subscribe([this] { OnSkinUnlockingStarted(); });
  _subscriptions += SkinsController::GemSkinUnlockingStarted.Subscribe([this] { OnSkinUnlockingStarted(); });
  _subscriptions += SkinsController::ToothSkinUnlocked.Subscribe([this](int, int) { PlayOnce(_config->skinUnlocked); });
  _subscriptions += SkinsController::GemSkinUnlocked.Subscribe([this](int, int) { PlayOnce(_config->skinUnlocked); });
  _subscriptions += SFXButton::RequestPositiveSoundEffect.Subscribe([this] { PlayOnce(_config->tapPositive); });
  _subscriptions += SFXButton::RequestNegativeSoundEffect.Subscribe([this] { PlayOnce(_config->tapNegative); });
  _subscriptions += SFXButton::RequestPurchaseSoundEffect.Subscribe([this] { PlayOnce(_config->shopPurchase); });
  _subscriptions += Tooth::ToothFixed.Subscribe([this](Tooth&) { PlayOnce(_config->toothFixed); });
  _subscriptions += Braces::Attached.Subscribe([this] { PlayRandom(_config->braceletAttached); });
  _subscriptions += GemView::Attached.Subscribe([this] { PlayRandom(_config->gemAttached); });
  _subscriptions += DeadTooth::RemovingStarted.Subscribe([this] { OnRemovingStarted(); });
  _subscriptions +=
      DeadTooth::ProgressChanged.Subscribe([this](float progress) { OnDeadToothProgressChanged(progress); });
  _subscriptions += DecayFragment::Removed.Subscribe([this] { OnDecayFragmentRemoved(); });
  _subscriptions += SharpeningFragment::Removed.Subscribe([this](bool) { TriggerLoop(_config->drillLoop); });
  _subscriptions += Hole::FillingUp.Subscribe([this] { TriggerLoop(_config->foamLoop); });
  _subscriptions += GoldenGrillsFragment::Removed.Subscribe([this] { TriggerLoop(_config->paintLoop); });
  _subscriptions += GoldController::RequestFloatingLabel.Subscribe([this](int amount) {
    if (amount > 0) PlayOnce(_config->goldEarned);
  });
  _subscriptions += SFXEnabledToggle::SfxToggled.Subscribe([this] { SfxToggled(); });
}

void SFXController::Start() { RefreshAudioSource(); }

void SFXController::RefreshAudioSource() {
  _source->SetMute(!_canPlay);
  loopSource->SetMute(!_canPlay);
  SoundEffectsEnabled.Raise(_canPlay);
}

void SFXController::SfxToggled() {
  _canPlay = !_canPlay;
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetInt(kEnabledKey, _canPlay ? 1 : 0);
  store.Save();
  RefreshAudioSource();
}

void SFXController::Update() {
  const float dt = engine::Time::DeltaTime();
  if (_playSoundTimer > 0) _playSoundTimer -= dt;
  _turnOffLoopTimer += dt;
  FadeLoop(dt);
  RunRoulettes(dt);
}

void SFXController::FadeLoop(float dt) {
  // The loop counts as worked until kTurnOffLoopTime has passed since the last TriggerLoop.
  const bool worked = _turnOffLoopTimer < kTurnOffLoopTime;
  // Each frame covers a share of the remaining distance. At a dt of 0.02 the share is 0.1 going up
  // (0, 0.1, 0.19) and 0.14 going down (1, 0.86, 0.74).
  float volume =
      engine::mathf::Lerp(loopSource->Volume(), worked ? 1.0f : 0.0f, dt * (worked ? kLoopFadeIn : kLoopFadeOut));
  // Applied only while fading out: during a fade-in, very short frames would otherwise keep
  // pushing the volume back to 0.
  if (!worked && volume < kInaudible) volume = 0;
  loopSource->SetVolume(volume);
}

void SFXController::RunRoulettes(float dt) {
  // A sequence ends one frame after its last jump.
  std::erase_if(_roulettes, [](const Roulette& roulette) { return roulette.jumpsLeft == 0; });
  for (Roulette& roulette : _roulettes) {
    roulette.wait -= dt;
    if (roulette.wait > 0) continue;
    PlayOnce(_config->rouletteJump);
    --roulette.jumpsLeft;
    // Set afresh rather than added to, so a long frame plays one jump, not several, and the
    // overshoot is not carried over.
    roulette.wait = kRouletteStep;
  }
}

// Starts a clip at most once per frame, so several events at the same moment don't stack the same
// sound. The first _startedCount entries of _startedThisFrame are the clips begun this frame;
// entries beyond that are stale and not searched.
void SFXController::PlayOnce(const Clip& clip) {
  const std::int64_t frame = engine::Time::FrameCount();
  if (frame != _startedFrame) {
    _startedFrame = frame;
    _startedCount = 0;
  }
  const auto started = _startedThisFrame.begin() + static_cast<std::ptrdiff_t>(_startedCount);
  if (std::find(_startedThisFrame.begin(), started, clip.get()) != started) return;
  // With the list full, a further clip still plays but is not remembered, so it could start again
  // in the same frame.
  if (_startedCount < _startedThisFrame.size()) _startedThisFrame[_startedCount++] = clip.get();
  _source->PlayOneShot(clip);
}

void SFXController::PlayRandom(const std::vector<Clip>& clips) {
  // Needed before the pick: both bounds of the distribution are inclusive, and size() - 1 would
  // wrap round for an empty list.
  if (clips.empty()) return;
  std::uniform_int_distribution<std::size_t> pick(0, clips.size() - 1);
  PlayOnce(clips[pick(_random)]);
}

// Called again for each bit of work, which restarts the countdown to the fade-out. The tools share
// one source, so the latest clip wins, and Play is skipped while it is already running.
void SFXController::TriggerLoop(const Clip& clip) {
  _turnOffLoopTimer = 0;
  loopSource->SetClip(clip);
  if (!loopSource->IsPlaying()) loopSource->Play();
}

// Success is tested first and sounds even with skipped set; a skipped stage without success is
// silent.
void SFXController::OnStageFinished(bool success, bool skipped) {
  if (success)
    PlayOnce(_config->stageSuccess);
  else if (!skipped)
    PlayOnce(_config->stageFailed);
}

void SFXController::OnSkinUnlockingStarted() {
  PlayOnce(_config->rouletteJump);
  // The first jump has just sounded, hence one fewer here. Each unlocking gets its own entry, so
  // overlapping sequences run side by side.
  _roulettes.push_back({kRouletteJumps - 1, kRouletteStep});
}

void SFXController::OnRemovingStarted() {
  PlayRandom(_config->braceletAttached);
  _decayProgressCounter = 0;
}

void SFXController::OnDeadToothProgressChanged(float progress) {
  // One step per report, as with the haptics, but reaching the step exactly is enough. If the step
  // were 0.1, repeated reports of 0.25 would sound twice, moving the counter to 0.1 and 0.2, then
  // stay silent.
  if (progress < _decayProgressCounter + kDecayPullProgressChange) return;
  _decayProgressCounter += kDecayPullProgressChange;
  PlayRandom(_config->decayPulling);
}

void SFXController::OnDecayFragmentRemoved() {
  // Comes before the time limit, so every removed fragment keeps the drill loop alive even when
  // its peeling sound is held back.
  TriggerLoop(_config->drillLoop);
  if (_playSoundTimer > 0) return;
  _playSoundTimer = kPlaySoundTimeLimit;
  PlayRandom(_config->plaquePeeled);
}

}  // namespace game
