/*
 * Keeps the stored value and the check graphic in step: each setter stores first and then redraws.
 * SetIsOn raises onValueChanged last, so handlers already see the new state, and setting the
 * current value again raises nothing.
 */
#include "engine/ui/toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowState();
}

bool Toggle::Click() {
  if (!IsInteractable()) return false;
  SetIsOn(!_isOn);
  return true;
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  _graphic = graphic;
  ShowState();
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) { Click(); }

void Toggle::ShowState() {
  if (_graphic) _graphic->SetEnabled(_isOn);
}

}  // namespace engine::ui
