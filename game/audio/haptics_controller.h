// Vibrates the phone while the player works: knocked-off plaque, cavity and extraction progress,
// grill sprays, brackets, gems, shaped pieces and fixed teeth. Plaque and grill pulses are limited
// to one per gap, cavity and extraction pulses to one per progress step; the extraction pulses are
// strongest near its start and end. Nothing plays while the player's switch is off.
#pragma once

#include "engine/platform/vibration.h"
#include "engine/scene/component.h"

namespace game {

struct HapticFeedbackConfig;

// The stored switch, "HapticsEnabled": on exactly when it holds 1. When the player never touched
// it, it is on if the device can vibrate; the switch button and the controller both start here.
bool HapticsEnabledSetting();

class HapticFeedbackController : public engine::Component {
 public:
  // lifecycle: resolves its config, reads the switch and subscribes
  void Awake() override;
  void Update() override;

  bool CurrentlyActive() const { return _currentlyActive; }

 private:
  // Every pulse waits for the switch; the switch itself is heard always.
  void Play(engine::HapticPattern pattern) const;
  void OnDecayFragmentRemoved();
  void OnHoleProgressChanged(float progress);
  void OnRemovingStarted();
  void OnDeadToothProgressChanged(float progress);
  void OnFragmentRemoved(bool shouldBePeeled);
  void OnGoldernGrillsProgressChanged();

  const HapticFeedbackConfig* _config = nullptr;
  float _fragmentRemoveDelayTimer = 0;
  float _grillPaintDelayTimer = 0;
  float _deadToothLastProgress = 0;
  float _lastHoleProgress = 0;
  bool _currentlyActive = false;
};

}  // namespace game
