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
  _config = &gameObject().runtime().container().Resolve<HapticFeedbackConfig>();
  _currentlyActive = HapticsEnabledSetting();
  // Every pulse below waits for the switch; the switch itself is heard always.
  auto whenActive = [this](auto handler) {
    return [this, handler](auto... payload) {
      if (_currentlyActive) (this->*handler)(payload...);
    };
  };
  auto play = [this](HapticPattern HapticFeedbackConfig::*pattern) {
    return [this, pattern](auto&&...) {
      if (_currentlyActive) Vibration::Play(_config->*pattern);
    };
  };
  _subscriptions += DecayFragment::Removed.Subscribe(whenActive(&HapticFeedbackController::OnDecayFragmentRemoved));
  _subscriptions += Hole::ProgressChanged.Subscribe(whenActive(&HapticFeedbackController::OnHoleProgressChanged));
  _subscriptions += DeadTooth::RemovingStarted.Subscribe(whenActive(&HapticFeedbackController::OnRemovingStarted));
  _subscriptions +=
      DeadTooth::ProgressChanged.Subscribe(whenActive(&HapticFeedbackController::OnDeadToothProgressChanged));
  _subscriptions += SharpeningFragment::Removed.Subscribe(whenActive(&HapticFeedbackController::OnFragmentRemoved));
  _subscriptions +=
      GoldenGrills::ProgressChanged.Subscribe(whenActive(&HapticFeedbackController::OnGoldernGrillsProgressChanged));
  _subscriptions += Braces::Attached.Subscribe(play(&HapticFeedbackConfig::bracesBasePlaced));
  _subscriptions += GemView::Attached.Subscribe(play(&HapticFeedbackConfig::engravingGemAttached));
  _subscriptions += Tooth::ToothFixed.Subscribe(play(&HapticFeedbackConfig::toothFixed));
  _subscriptions += ToggleHapticsButton::HapticsToggled.Subscribe([this](bool value) { _currentlyActive = value; });
}

void HapticFeedbackController::Update() {
  // Both keep falling below 0: the next pulse plays at once however long it has been.
  _fragmentRemoveDelayTimer -= engine::Time::DeltaTime();
  _grillPaintDelayTimer -= engine::Time::DeltaTime();
}

void HapticFeedbackController::OnDecayFragmentRemoved() {
  if (_fragmentRemoveDelayTimer > 0) return;
  Vibration::Play(_config->plaqueFragmentRemoved);
  _fragmentRemoveDelayTimer = _config->plaqueFrequency;
}

void HapticFeedbackController::OnGoldernGrillsProgressChanged() {
  if (_grillPaintDelayTimer > 0) return;
  Vibration::Play(_config->goldernGrillsProgressed);
  _grillPaintDelayTimer = _config->goldernGrillHapticsFrequency;
}

void HapticFeedbackController::OnHoleProgressChanged(float progress) {
  // A filled cavity says so with the fixed tooth's pulse instead.
  if (progress >= 1) return;
  if (std::abs(progress - _lastHoleProgress) <= _config->holeFrequency) return;
  _lastHoleProgress = progress;
  Vibration::Play(_config->holeProgressed);
}

void HapticFeedbackController::OnRemovingStarted() {
  _deadToothLastProgress = 0;
  Vibration::Play(_config->decayRemovingStarted);
}

void HapticFeedbackController::OnDeadToothProgressChanged(float progress) {
  // One step per report: a jump is caught up by the reports after it.
  const float next = _deadToothLastProgress + _config->decayToothHapticsFrequency;
  if (progress <= next) return;
  _deadToothLastProgress = next;
  // Strongest where the tooth first gives and where the new one seats.
  const float fromMiddle = std::abs(next - 0.5f);
  const HapticPattern pulse = fromMiddle >= 0.35f   ? HapticPattern::HeavyImpact
                              : fromMiddle >= 0.15f ? HapticPattern::MediumImpact
                                                    : HapticPattern::LightImpact;
  Vibration::Play(pulse);
}

void HapticFeedbackController::OnFragmentRemoved(bool shouldBePeeled) {
  Vibration::Play(shouldBePeeled ? _config->sharpeningPeelingRight : _config->sharpeningPeelingWrong);
}

}  // namespace game
