/*
 * Keeps the label's text in step with the price channel of its kind: 250 reads "UNLOCK $250", 0
 * reads the sold-out text.
 */
#include "game/economy/skin_cost_label.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace game {

std::string SkinCostLabel::TextFor(int price) { return price == 0 ? kSoldOutText : "UNLOCK $" + std::to_string(price); }

void SkinCostLabel::Awake() {
  _label = gameObject().GetComponent<engine::ui::Text>();
  _subscriptions += SkinsController::ChannelsOf(_kind).priceChanged.Subscribe([this](int price) {
    if (_label != nullptr) _label->SetText(TextFor(price));
  });
}

}  // namespace game
