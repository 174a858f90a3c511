// The privacy panel's buttons: the SDK's privacy-settings button when the player has given an ad
// consent the SDK can change, otherwise the privacy-policy and terms-of-use links (also when the
// privacy service is missing). The choice is made again whenever the panel is enabled or opens.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/services/service_links.h"

namespace engine::ui {
class Button;
}

namespace game {

class Window;

class PrivacySettingsManager : public engine::Component {
 public:
  // authored
  engine::ui::Button* btnTermsOfUse = nullptr;
  engine::ui::Button* btnPrivacyPolicy = nullptr;
  engine::ui::Button* btnPrivacySettings = nullptr;
  std::string termsOfUseURL = ServiceLinks{}.termsOfUseURL;
  std::string privacyPolicyURL = ServiceLinks{}.privacyPolicyURL;
  // The panel's window; the one on this object unless set.
  Window* window = nullptr;

  void ToggleButtons();
  void OnPrivacySettingsButtonClick();

  // lifecycle
  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
