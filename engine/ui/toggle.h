// An on/off switch: a click flips isOn and raises onValueChanged with the new value; its graphic
// (a check mark) is shown exactly while it is on. Code may set the value with or without the
// notification (restoring a stored value should not look like a player's click).
#pragma once

#include "engine/core/channel.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
 public:
  Channel<bool> onValueChanged{"Toggle.onValueChanged"};

  // value
  bool IsOn() const { return _isOn; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Flips the value as a tap would: only while active and interactable. Returns whether it did.
  bool Click();

  // The graphic shown while on (usually a check mark inside the box).
  Graphic* CheckGraphic() const { return _graphic; }
  void SetCheckGraphic(Graphic* graphic);

  void Awake() override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  void ShowState();

  Graphic* _graphic = nullptr;
  bool _isOn = true;
};

}  // namespace engine::ui
