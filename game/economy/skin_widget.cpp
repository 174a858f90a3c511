/*
 * Drives one shop cell from the channels of its skin kind and turns clicks into requests on the
 * two channels passed to the constructor. The owned list decides the locked, video and owned
 * states and whether the button can be pressed, while the selected mark follows the selection
 * channel alone. A click changes nothing here: the cell waits for the controller's answer on those
 * channels.
 */
#include "game/economy/skin_widget.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/config/skins_config.h"

namespace game {

namespace {

// A state object left unset is skipped, so a cell may have only some of them.
void Show(engine::GameObject* state, bool shown) {
  if (state != nullptr) state->SetActive(shown);
}

}  // namespace

void SkinWidget::Awake() {
  _button = gameObject().GetComponent<engine::ui::Button>();
  const SkinsController::KindChannels channels = SkinsController::ChannelsOf(_kind);
  _subscriptions +=
      channels.unlockedChanged.Subscribe([this](const std::vector<int>& owned) { OnUnlockedChanged(owned); });
  _subscriptions += SkinsController::SubscribeSelected(_kind, [this](int index) { OnSelected(index); });
  // The mark comes back with the selection that completes the unlock.
  _subscriptions += channels.unlockingStarted.Subscribe([this] { Show(selectedState, false); });
  if (_button != nullptr) _subscriptions += _button->onClick.Subscribe([this] { OnClick(); });
}

void SkinWidget::OnEnable() {
  // Without an image the flag stays false, so a later enable tries again.
  if (_pictureShown || skinImage == nullptr) return;
  _pictureShown = true;
  const SkinsConfig& config = gameObject().runtime().container().Resolve<SkinsConfig>();
  const auto& sprites = _kind == SkinKind::Tooth ? config.teethSkinsSprites : config.gemSkinsSprites;
  // An id outside the sprite list keeps the picture the image already has.
  if (id >= 0 && static_cast<std::size_t>(id) < sprites.size())
    skinImage->SetSprite(sprites[static_cast<std::size_t>(id)]);
}

void SkinWidget::OnUnlockedChanged(const std::vector<int>& owned) {
  _unlocked = std::find(owned.begin(), owned.end(), id) != owned.end();
  const bool videoCell = id == SkinsConfig::kVideoSkin;
  Show(lockedState, !_unlocked && !videoCell);
  Show(lockedAdState, !_unlocked && videoCell);
  Show(unlockedState, _unlocked);
  // A locked cell cannot be clicked, but the video cell asks for its video each time.
  if (_button != nullptr) _button->SetInteractable(_unlocked || videoCell);
}

void SkinWidget::OnSelected(int index) { Show(selectedState, index == id); }

void SkinWidget::OnClick() {
  // The video cell acts like the others once it is owned; until then its click asks for the video.
  if (id != SkinsConfig::kVideoSkin || _unlocked)
    _requestSelected.Raise(id);
  else
    _requestForVideo.Raise(SkinsConfig::kVideoSkin);
}

}  // namespace game
