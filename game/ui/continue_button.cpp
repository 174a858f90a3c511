/*
 * Sets the label from the stage's result and passes a click on as RequestNextStage once
 * _interactiveTimer has run out. The timer starts at 1, returns to 1 when the parent window opens
 * and falls by the frame time in Update.
 */
#include "game/ui/continue_button.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/stages/stages_controller.h"
#include "game/ui/window.h"

namespace game {

void ContinueButton::Awake() {
  _button = gameObject().GetComponent<engine::ui::Button>();
  _parentWindow = gameObject().GetComponentInParent<Window>();
  _label = gameObject().GetComponentInChildren<engine::ui::Text>(true);
  if (_parentWindow != nullptr) _subscriptions += _parentWindow->Opened.Subscribe([this] { _interactiveTimer = 1; });
  if (_button != nullptr) _subscriptions += _button->onClick.Subscribe([this] { OnClick(); });
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool success, bool) {
    if (_label != nullptr) _label->SetText(success ? kNextText : kRetryText);
  });
}

// Runs on below zero without a stop, which is harmless because OnClick only tests whether it is
// above zero.
void ContinueButton::Update() { _interactiveTimer -= engine::Time::DeltaTime(); }

void ContinueButton::OnClick() {
  if (_interactiveTimer > 0) return;
  RequestNextStage.Raise();
}

}  // namespace game
