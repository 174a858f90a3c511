// The shared behaviour of elements a player presses (buttons, toggles, the text input): an
// interactable flag that the canvas groups above also gate, and a look that follows the press:
// the target graphic is tinted (normal, pressed, disabled) and may shrink a little while held.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_target.h"

namespace engine::ui {

struct ColorBlock {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeSeconds = 0.1f;  // how long a tint change takes
};

class Selectable : public PointerTarget {
 public:
  // interaction
  // The element's own flag.
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // Its own flag, the canvas groups above, and its object being active with it enabled.
  bool IsInteractable() const;
  // The finger went down on it and is still on it.
  bool IsPressed() const { return _pointerDown && _pointerInside; }

  // look
  Graphic* TargetGraphic() const { return _targetGraphic; }
  void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& colors) { _colors = colors; }
  // The visual scale while pressed (1 = none); eases in and out.
  float PressScale() const { return _pressScale; }
  void SetPressScale(float scale) { _pressScale = scale; }

  // Subclasses that override these call them first.
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter() override { _pointerInside = true; }
  void OnPointerExit() override { _pointerInside = false; }

 private:
  Color TargetTint() const;

  Graphic* _targetGraphic = nullptr;
  ColorBlock _colors;
  float _pressScale = 1;
  bool _interactable = true;
  bool _pointerDown = false;
  bool _pointerInside = false;
};

}  // namespace engine::ui
