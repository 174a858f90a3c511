// The pulsing badge on the shop button: shown while the gold not yet promised to a purchase
// (SkinsController::AvailableGold) reaches the smaller price that is not 0; a kind with nothing
// left to buy (price 0) takes no part. It pulses whether shown or not.
#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

class SkinReadyToUnlockNotification : public engine::Component {
 public:
  static constexpr float _frequency = 5.0f;
  static constexpr float _amplitude = 0.15f;

  bool IsShowing() const { return _isShowing; }

  void Awake() override;
  void Update() override;

 private:
  void Refresh();

  engine::ui::CanvasGroup* _group = nullptr;
  int _currentGemPrice = 0;
  int _currentToothPrice = 0;
  bool _isShowing = false;
};

}  // namespace game
