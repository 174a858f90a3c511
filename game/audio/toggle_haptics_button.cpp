/*
 * Each click inverts the shown state, which Awake took from the setting.
 */
#include "game/audio/toggle_haptics_button.h"

#include "engine/store/settings_store.h"
#include "game/audio/haptics_controller.h"

namespace game {

void ToggleHapticsButton::Awake() {
  WireButton([this] { OnClick(); });
  Show(HapticsEnabledSetting());
}

void ToggleHapticsButton::OnClick() {
  const bool enabled = !CurrentlyActive();
  Show(enabled);
  // Stored before the raise, so a listener reading the store finds the new value.
  engine::SettingsStore::Instance().SetInt("HapticsEnabled", enabled ? 1 : 0);
  HapticsToggled.Raise(enabled);
}

}  // namespace game
