/*
 * Copies feature states between the toggles and the settings store, pairing toggle and list entry
 * by index. Awake resolves the list, Start shows the states before it subscribes, and every later
 * change writes the whole set back.
 */
#include "game/debug/debug_features_toggle_window.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "engine/ui/toggle.h"
#include "game/config/feature_flags.h"
#include "game/config/features_list_config.h"

namespace game {

void DebugFeaturesToggleWindow::Awake() {
  _config = gameObject().runtime().container().TryResolve<FeaturesListConfig>();
}

void DebugFeaturesToggleWindow::Start() {
  ShowEffectiveStates();
  for (engine::ui::Toggle* toggle : featureToggles)
    _subscriptions += toggle->onValueChanged.Subscribe([this](bool value) { OnValueChanged(value); });
}

void DebugFeaturesToggleWindow::ShowEffectiveStates() {
  if (_config == nullptr) return;
  // The shorter length bounds the loop: 5 toggles over 3 entries touch only indices 0 to 2.
  const std::size_t count = std::min(featureToggles.size(), _config->featuresList.size());
  for (std::size_t i = 0; i < count; ++i)
    featureToggles[i]->SetIsOnWithoutNotify(IsFeatureEnabled(*_config, _config->featuresList[i].FeatureId));
}

// The new value is ignored because each toggle's current state is read again below.
void DebugFeaturesToggleWindow::OnValueChanged(bool) {
  if (_config == nullptr) return;
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  const std::size_t count = std::min(featureToggles.size(), _config->featuresList.size());
  for (std::size_t i = 0; i < count; ++i)
    store.SetInt(_config->featuresList[i].FeatureId, featureToggles[i]->IsOn() ? 1 : 0);
  store.Save();
}

void DebugFeaturesToggleWindow::ResetAllValues() {
  if (_config == nullptr) return;
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  for (const FeaturesDefinitions& entry : _config->featuresList) store.DeleteKey(entry.FeatureId);
  store.Save();
  // Follows the deletions so that the states shown no longer come from the stored keys. The
  // toggles change without notifying, so OnValueChanged doesn't write the keys straight back.
  ShowEffectiveStates();
}

}  // namespace game
