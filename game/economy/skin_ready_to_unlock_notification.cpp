/*
 * Recomputes whether the badge shows each time the balance or a price changes, or a paid unlock
 * starts, and scales the badge every frame. The two prices are remembered from the channels, since
 * each announcement carries only its own kind's price.
 */
#include "game/economy/skin_ready_to_unlock_notification.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/gold_controller.h"
#include "game/economy/skins_controller.h"

namespace game {

void SkinReadyToUnlockNotification::Awake() {
  _group = gameObject().GetComponent<engine::ui::CanvasGroup>();
  _subscriptions += GoldController::GoldAmountChanged.Subscribe([this](int) { Refresh(); });
  _subscriptions += SkinsController::ToothSkinPriceChanged.Subscribe([this](int price) {
    _currentToothPrice = price;
    Refresh();
  });
  _subscriptions += SkinsController::GemSkinPriceChanged.Subscribe([this](int price) {
    _currentGemPrice = price;
    Refresh();
  });
  // A purchase promises its gold away before it is charged.
  _subscriptions += SkinsController::ToothSkinUnlockingStarted.Subscribe([this] { Refresh(); });
  _subscriptions += SkinsController::GemSkinUnlockingStarted.Subscribe([this] { Refresh(); });
  // A badge made after the controller's first announcement starts from its current prices.
  if (const SkinsController* skins = SkinsController::Instance()) {
    _currentToothPrice = skins->CurrentPrice(SkinKind::Tooth);
    _currentGemPrice = skins->CurrentPrice(SkinKind::Gem);
  }
  Refresh();
}

void SkinReadyToUnlockNotification::Update() {
  // The absolute value keeps the scale between 1 and 1.15, so the badge only grows, and makes it
  // beat twice per sine period, about every 0.63 seconds.
  const float pulse = 1 + std::abs(std::sin(static_cast<float>(engine::Time::SinceStart()) * _frequency) * _amplitude);
  transform().SetLocalScale({pulse, pulse, 1});
}

void SkinReadyToUnlockNotification::Refresh() {
  int cheapest = 0;
  // Prices 0 and 300 give 300, and 500 and 300 give 300 too; 0 is left only when both are 0.
  for (int price : {_currentToothPrice, _currentGemPrice})
    if (price != 0 && (cheapest == 0 || price < cheapest)) cheapest = price;
  // Set before the null check, so IsShowing answers even without a canvas group.
  _isShowing = cheapest != 0 && SkinsController::AvailableGold() >= cheapest;
  if (_group == nullptr) return;
  _group->SetAlpha(_isShowing ? 1.0f : 0.0f);
  _group->SetInteractable(_isShowing);
  _group->SetBlocksRaycasts(_isShowing);
}

}  // namespace game
