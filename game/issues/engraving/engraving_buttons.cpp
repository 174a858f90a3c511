/*
 * Eases the two buttons and their panel towards a target in each Update. The buttons' callbacks
 * only flip a flag, so a change halfway through a slide turns it round from where it stands. A
 * placed gem brings the buttons in and a stage request sends them out, while the panel follows the
 * cleaning stage on its own.
 */
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/issues/engraving/engraving_button_accept.h"
#include "game/issues/engraving/engraving_button_reset.h"
#include "game/issues/engraving/engraving_tool_raycaster.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"

namespace game {

namespace {
// The rate of the buttons' slide and of the panel's fade, per second.
constexpr float kEaseRate = 3;
}  // namespace

void EngravingButton::Awake() {
  _transformCached = gameObject().GetComponent<engine::ui::RectTransform>();
  _button = gameObject().GetComponent<engine::ui::Button>();
  if (_button) _subscriptions += _button->onClick.Subscribe([this] { OnClicked(); });
  _subscriptions += EngravingToolRaycaster::GemPlaced.Subscribe([this](engine::Transform&) { _isShowing = true; });
  _subscriptions += StagesController::RequestStageSpawn.Subscribe([this](auto, const auto&) { _isShowing = false; });
}

void EngravingButton::Update() {
  if (!_transformCached) return;
  const engine::Vector2 target{_isShowing ? _showingPosition : _hidingPosition, 0};
  // Each frame covers DeltaTime * 3 of the distance left: at 0.02 s that is 6%, so Accept, 250
  // units from its shown place, moves 15 at first and slows as it nears it.
  _transformCached->SetAnchoredPosition(
      engine::Lerp(_transformCached->AnchoredPosition(), target, engine::Time::DeltaTime() * kEaseRate));
  Pulse();
}

void EngravingButtonAccept::Pulse() {
  const float wave = std::sin(static_cast<float>(engine::Time::SinceStart()) * _breatkingFrequency);
  // The absolute value lets the wave only enlarge the button, between 1 and 1.075 times its size,
  // with two swells per sine period.
  transform().SetLocalScale(engine::vec3::one * (1 + std::abs(wave * _breatkingAmplitude)));
}

void EngravingButtonsPanel::Awake() {
  _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](ToothIssueDefinition current, ToothIssueDefinition, int) { CleaningStageChanged(current); });
}

void EngravingButtonsPanel::CleaningStageChanged(ToothIssueDefinition current) {
  _showing = current == ToothIssueDefinition::Engravings;
  if (!_canvasGroup) return;
  // Input switches at once while the alpha eases in Update, so a panel still fading out no longer
  // takes touches.
  _canvasGroup->SetInteractable(_showing);
  _canvasGroup->SetBlocksRaycasts(_showing);
}

void EngravingButtonsPanel::Update() {
  if (!_canvasGroup) return;
  _canvasGroup->SetAlpha(
      engine::mathf::Lerp(_canvasGroup->Alpha(), _showing ? 1.0f : 0.0f, engine::Time::DeltaTime() * kEaseRate));
}

}  // namespace game
