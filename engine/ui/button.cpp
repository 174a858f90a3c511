/*
 * Sends taps and coded clicks through one interactability check before raising onClick.
 */
#include "engine/ui/button.h"

namespace engine::ui {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Raise();
  return true;
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine::ui
