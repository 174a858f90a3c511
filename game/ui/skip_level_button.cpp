#include "game/ui/skip_level_button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/services/rv_utils.h"

namespace game {

void SkipLevelButton::Awake() {
  _btn = gameObject().GetComponent<engine::ui::Button>();
  if (_btn != nullptr) _subscriptions += _btn->onClick.Subscribe([this] { OnClick(); });
}

void SkipLevelButton::Refresh() { gameObject().SetActive(RVUtils::CanShow()); }

void SkipLevelButton::OnClick() {
  // Hidden first: a video closed early leaves it hidden until its screen next opens.
  gameObject().SetActive(false);
  RVUtils::TryShow([] { SkipLevelRequested.Raise(); });
}

}  // namespace game
