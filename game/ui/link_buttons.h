// The options screen's links: each opens its address in the system browser.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/services/service_links.h"

namespace engine::ui {
class Button;
}

namespace game {

class PrivacyPolicyButton : public engine::Component {
 public:
  std::string _url = ServiceLinks{}.privacyPolicyURL;

  void Awake() override;

 private:
  engine::ui::Button* _button = nullptr;
};

class TermsOfServiceButton : public engine::Component {
 public:
  std::string _url = ServiceLinks{}.termsOfUseURL;

  void Awake() override;

 private:
  engine::ui::Button* _button = nullptr;
};

}  // namespace game
