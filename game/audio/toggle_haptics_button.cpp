#include "game/audio/toggle_haptics_button.h"

#include "engine/scene/game_object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/audio/haptics_controller.h"

namespace game {

void ToggleHapticsButton::Awake() {
  if (image == nullptr) image = gameObject().GetComponent<engine::ui::Image>();
  _button = gameObject().GetComponent<engine::ui::Button>();
  if (_button != nullptr) _subscriptions += _button->onClick.Subscribe([this] { OnClick(); });
  _currentlyActive = HapticsEnabledSetting();
  ShowState();
}

void ToggleHapticsButton::OnClick() {
  _currentlyActive = !_currentlyActive;
  ShowState();
  engine::SettingsStore::Instance().SetInt("HapticsEnabled", _currentlyActive ? 1 : 0);
  HapticsToggled.Raise(_currentlyActive);
}

void ToggleHapticsButton::ShowState() {
  if (image != nullptr) image->SetSprite(_currentlyActive ? activeSprite : inactiveSprite);
}

}  // namespace game
