// A pressable button: raises onClick when the finger goes down and comes up on it while it is
// interactable (its own flag and every canvas group above). Click() does the same from code, as a
// tap would, so a back key or a test script can press it. Pressed: tinted and shrunk a little.
#pragma once

#include "engine/core/channel.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  Button() { SetPressScale(0.94f); }

  // Raised on every click; the button owns it, listeners keep the subscription.
  Channel<> onClick{"Button.onClick"};

  // Clicks as a tap would: only while active and interactable. Returns whether it clicked.
  bool Click();

  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine::ui
