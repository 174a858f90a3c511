/*
 * Shows either the settings button or the two links, and wires their clicks. The clicks are bound
 * in Awake, while ToggleButtons sets the visibility and asks the privacy service afresh on each
 * run.
 */
#include "game/services/privacy_settings_manager.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/services/qo_wrapper.h"
#include "game/ui/window.h"

namespace game {

namespace {
// The buttons are authored and may be left unset; an unset one is skipped.
void SetShown(engine::ui::Button* button, bool shown) {
  if (button != nullptr) button->gameObject().SetActive(shown);
}
}  // namespace

void PrivacySettingsManager::Awake() {
  if (window == nullptr) window = gameObject().GetComponent<Window>();
  if (window != nullptr) _subscriptions += window->Opened.Subscribe([this] { ToggleButtons(); });
  // Bound once: the panel may open many times, a link still opens once per click.
  if (btnPrivacyPolicy != nullptr)
    _subscriptions += btnPrivacyPolicy->onClick.Subscribe([this] { OpenBrowser(privacyPolicyURL); });
  // The lambda reads the URL at the click, not here, so a value changed after Awake is still used.
  if (btnTermsOfUse != nullptr)
    _subscriptions += btnTermsOfUse->onClick.Subscribe([this] { OpenBrowser(termsOfUseURL); });
  if (btnPrivacySettings != nullptr)
    _subscriptions += btnPrivacySettings->onClick.Subscribe([this] { OnPrivacySettingsButtonClick(); });
}

void PrivacySettingsManager::OnEnable() { ToggleButtons(); }

void PrivacySettingsManager::ToggleButtons() {
  IQoWPrivacyService* privacy = QoWrapper::Privacy();
  const bool showSettings = privacy != nullptr && privacy->ShouldShowPrivacyPolicyOption();
  SetShown(btnPrivacySettings, showSettings);
  SetShown(btnTermsOfUse, !showSettings);
  SetShown(btnPrivacyPolicy, !showSettings);
}

void PrivacySettingsManager::OnPrivacySettingsButtonClick() {
  // Looked up again at the click, since the slot may have been emptied after the button was shown.
  IQoWPrivacyService* privacy = QoWrapper::Privacy();
  if (privacy != nullptr) privacy->ShowPrivacySettings();
}

}  // namespace game
