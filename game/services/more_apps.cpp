/*
 * Both entry points go through one helper, which looks up the promotion service at call time and
 * passes it the location and the closing callback.
 */
#include "game/services/more_apps.h"

#include "engine/core/function.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/services/qo_wrapper.h"

namespace game {

namespace {
void ShowPromotion(const std::string& location, engine::Function<void()> onClose) {
  IQoWMoreAppsService* service = QoWrapper::MoreAppsService();
  // With no service the callback is dropped without being run.
  if (service != nullptr) service->Show(location, std::move(onClose));
}
}  // namespace

void UI_MoreAppsButton::Awake() {
  moreAppsButton = gameObject().GetComponent<engine::ui::Button>();
  if (moreAppsButton != nullptr) _subscriptions += moreAppsButton->onClick.Subscribe([this] { OnMoreAppsClick(); });
}

// Passes a copy of onClose, so the member is still there for the next click.
void UI_MoreAppsButton::OnMoreAppsClick() { ShowPromotion(location, onClose); }

void MoreApps::ShowMoreApps(engine::Function<void()> onContinueAction) {
  ShowPromotion(kLocation, std::move(onContinueAction));
}

}  // namespace game
