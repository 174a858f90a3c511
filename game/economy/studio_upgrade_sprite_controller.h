// One decoration of the studio, shown once an upgrade reached makes it visible (and hidden again
// by one that replaces it). Upgrades replayed at start-up and doubled ones show at once; a new
// one waits for the next stage request, when the upgrade window opens too.
#pragma once

#include "engine/scene/component.h"
#include "game/config/studio_upgrades_config.h"

namespace game {

class StudioUpgradeSpriteController : public engine::Component {
 public:
  // authored
  int id = 0;
  engine::GameObject* target = nullptr;  // what is shown and hidden (a child: this one keeps listening)

  bool IsVisible() const { return _isVisible; }

  void Awake() override;
  void Start() override;

 private:
  // True when the upgrade concerns this decoration.
  bool Follow(const StudioUpgrade& upgrade);
  void ShowNow();

  bool _isVisible = false;
};

}  // namespace game
