/*
 * Turns gameplay channels into vibration pulses. Awake subscribes a handler per event; the simple
 * ones go straight through Play, the others first check a timer or a progress mark. Update runs
 * the two timers down. Those handlers test the switch themselves, so that while it is off neither
 * timers nor marks are moved by pulses that never played.
 */
#include "game/audio/haptics_controller.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/vibration.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/audio/toggle_haptics_button.h"
#include "game/config/haptics_config.h"
#include "game/issues/braces/braces.h"
#include "game/issues/cavities/hole.h"
#include "game/issues/engraving/gem_view.h"
#include "game/issues/extraction/dead_tooth.h"
#include "game/issues/grills/golden_grills.h"
#include "game/issues/plaque/decay_fragment.h"
#include "game/issues/shaping/sharpening_fragment.h"
#include "game/teeth/tooth.h"

namespace game {

using engine::HapticPattern;
using engine::Vibration;

bool HapticsEnabledSetting() {
  const int fallback = Vibration::SupportsHaptics() ? 1 : 0;
  return engine::SettingsStore::Instance().GetInt("HapticsEnabled", fallback) == 1;
}

void HapticFeedbackController::Awake() {
  // Resolved before subscribing, because the handlers read _config without a null check.
  _config = &gameObject().runtime().container().Resolve<HapticFeedbackConfig>();
  _currentlyActive = HapticsEnabledSetting();
  // Handlers capture only `this`: a raise then copies them without touching the heap.
  _subscriptions += DecayFragment::Removed.Subscribe([this] { OnDecayFragmentRemoved(); });
  _subscriptions += Hole::ProgressChanged.Subscribe([this](float progress) { OnHoleProgressChanged(progress); });
  _subscriptions += DeadTooth::RemovingStarted.Subscribe([this] { OnRemovingStarted(); });
  _subscriptions +=
      DeadTooth::ProgressChanged.Subscribe([this](float progress) { OnDeadToothProgressChanged(progress); });
  _subscriptions += SharpeningFragment::Removed.Subscribe([this](bool excess) { OnFragmentRemoved(excess); });
  _subscriptions += GoldenGrills::ProgressChanged.Subscribe([this] { OnGoldernGrillsProgressChanged(); });
  _subscriptions += Braces::Attached.Subscribe([this] { Play(_config->bracesBasePlaced); });
  _subscriptions += GemView::Attached.Subscribe([this] { Play(_config->engravingGemAttached); });
  _subscriptions += Tooth::ToothFixed.Subscribe([this](Tooth&) { Play(_config->toothFixed); });
  // The channel carries the new state, so it is copied here, neither flipped nor read back from
  // the settings.
  _subscriptions += ToggleHapticsButton::HapticsToggled.Subscribe([this](bool value) { _currentlyActive = value; });
}

void HapticFeedbackController::Update() {
  // Both keep falling below 0: the next pulse plays at once however long it has been.
  _fragmentRemoveDelayTimer -= engine::Time::DeltaTime();
  _grillPaintDelayTimer -= engine::Time::DeltaTime();
}

void HapticFeedbackController::Play(HapticPattern pattern) const {
  if (_currentlyActive) Vibration::Play(pattern);
}

void HapticFeedbackController::OnDecayFragmentRemoved() {
  // Removals inside the gap are dropped, not queued. With plaqueFrequency 0.1, removals at 0, 0.05
  // and 0.12 s pulse at 0 and 0.12. The value is a gap in time, so a larger one means fewer
  // pulses.
  if (!_currentlyActive || _fragmentRemoveDelayTimer > 0) return;
  Vibration::Play(_config->plaqueFragmentRemoved);
  _fragmentRemoveDelayTimer = _config->plaqueFrequency;
}

void HapticFeedbackController::OnGoldernGrillsProgressChanged() {
  if (!_currentlyActive || _grillPaintDelayTimer > 0) return;
  Vibration::Play(_config->goldernGrillsProgressed);
  _grillPaintDelayTimer = _config->goldernGrillHapticsFrequency;
}

void HapticFeedbackController::OnHoleProgressChanged(float progress) {
  // A filled cavity says so with the fixed tooth's pulse instead.
  if (!_currentlyActive || progress >= 1) return;
  // The distance counts both ways, so progress that falls back far enough pulses too. With
  // holeFrequency 0.1 and a mark of 0.3, a report of 0.38 is silent; 0.42 pulses and becomes the
  // new mark.
  if (std::abs(progress - _lastHoleProgress) <= _config->holeFrequency) return;
  _lastHoleProgress = progress;
  Vibration::Play(_config->holeProgressed);
}

void HapticFeedbackController::OnRemovingStarted() {
  if (!_currentlyActive) return;
  _deadToothLastProgress = 0;
  Vibration::Play(_config->decayRemovingStarted);
}

void HapticFeedbackController::OnDeadToothProgressChanged(float progress) {
  // One step per report: a jump is caught up by the reports after it.
  if (!_currentlyActive) return;
  // The mark advances by one step, not to the reported progress. With a step of 0.1 and a mark of
  // 0.2, a report of 0.55 pulses and moves the mark to 0.3. A report that only equals the next
  // mark gives nothing.
  const float next = _deadToothLastProgress + _config->decayToothHapticsFrequency;
  if (progress <= next) return;
  _deadToothLastProgress = next;
  // Strongest where the tooth first gives and where the new one seats.
  const float fromMiddle = std::abs(next - 0.5f);
  // Strength follows the mark just passed, not the raw progress: 0.1 and 0.9 lie 0.4 from the
  // middle and are heavy, 0.3 lies 0.2 away and is medium, 0.5 is light.
  const HapticPattern pulse = fromMiddle >= 0.35f   ? HapticPattern::HeavyImpact
                              : fromMiddle >= 0.15f ? HapticPattern::MediumImpact
                                                    : HapticPattern::LightImpact;
  Vibration::Play(pulse);
}

void HapticFeedbackController::OnFragmentRemoved(bool shouldBePeeled) {
  Play(shouldBePeeled ? _config->sharpeningPeelingRight : _config->sharpeningPeelingWrong);
}

}  // namespace game
