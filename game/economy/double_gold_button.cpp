/*
 * Ties the object's button, image and canvas group to the stage channels and the rewarded video. A
 * stage request picks the picture, a finished stage decides whether the button shows, and a click
 * runs a video whose result either raises MultiplyGoldRequested or lets the player press again.
 * Awake has to run before the other methods, which all use the canvas group it finds or adds.
 */
#include "game/economy/double_gold_button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/services/rv_utils.h"
#include "game/stages/stages_controller.h"

namespace game {

void DoubleGoldButton::Awake() {
  _button = gameObject().GetComponent<engine::ui::Button>();
  _image = gameObject().GetComponent<engine::ui::Image>();
  _group = gameObject().GetComponent<engine::ui::CanvasGroup>();
  if (_group == nullptr) _group = &gameObject().AddComponent<engine::ui::CanvasGroup>();
  _subscriptions += StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig& config) {
    const auto& sprite = config.bonusLevel ? bonusSprite : defaultSprite;
    if (_image != nullptr && sprite) _image->SetSprite(sprite);
  });
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool success, bool) {
    if (success)
      Refresh();
    else
      SetShown(false);
  });
  if (_button != nullptr) _subscriptions += _button->onClick.Subscribe([this] { OnClick(); });
  Refresh();
}

void DoubleGoldButton::Refresh() {
  SetShown(RVUtils::CanShow());
  if (_button != nullptr) _button->SetInteractable(true);
}

bool DoubleGoldButton::IsShown() const { return _group->Alpha() > 0 && _group->Interactable(); }

void DoubleGoldButton::SetShown(bool shown) {
  _group->SetAlpha(shown ? 1 : 0);
  _group->SetInteractable(shown);
  _group->SetBlocksRaycasts(shown);
}

void DoubleGoldButton::OnClick() {
  // Disabled before the video is asked for, so that a second click cannot ask for another one
  // meanwhile.
  if (_button != nullptr) _button->SetInteractable(false);
  const bool shown = RVUtils::TryShowWithResult([this](bool watched) {
    if (!watched) {
      if (_button != nullptr) _button->SetInteractable(true);
      return;
    }
    // The button itself stays disabled after a claim; the next Refresh makes it pressable again.
    SetShown(false);
    MultiplyGoldRequested.Raise();
  });
  if (shown) return;
  // No video after all: hidden, and pressable again once a later refresh shows it.
  SetShown(false);
  if (_button != nullptr) _button->SetInteractable(true);
}

}  // namespace game
