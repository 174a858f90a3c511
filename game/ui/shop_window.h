// The skin shop: a window with two tabs, tooth skins on the left and gem skins on the right, each
// a window of its own that the arrows switch between. It opens on the shop button's request and
// shows the tab last chosen; its close control is bound in the scene. The grids inside are the
// skin widgets' (game/economy).
#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class Button;
}

namespace game {

class Window;

class ShopWindow : public engine::Component {
 public:
  // authored
  engine::ui::Button* _leftArrowButton = nullptr;
  engine::ui::Button* _rightArrowButton = nullptr;
  engine::GameObject* _leftActiveState = nullptr;
  engine::GameObject* _leftInactiveState = nullptr;
  engine::GameObject* _rightActiveState = nullptr;
  engine::GameObject* _rightInactiveState = nullptr;
  Window* _teethSetWindow = nullptr;
  Window* _gemsSetWindow = nullptr;

  // Opens the shop on the tab last shown.
  void OnShopWindowRequested();
  // The tooth skins tab (the left arrow's click).
  void ShowTeethSet();
  // The gem skins tab (the right arrow's click).
  void ShowGemsSet();
  bool ShowsGems() const { return _showsGems; }

  void Awake() override;
  void Start() override;

 private:
  void ShowSet(bool gems);

  Window* _windowCached = nullptr;
  bool _showsGems = false;
};

}  // namespace game
