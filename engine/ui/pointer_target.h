// What the event system talks to: a component that hears the finger go down on it, come up, and
// click (down and up on the same element). The event system finds it on the touched graphic's
// object or the nearest ancestor that has one. Selection is the last element pressed.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::ui {

struct PointerEvent {
  Vector2 position;  // screen pixels, origin bottom-left
};

class PointerTarget : public Component {
 public:
  // Makes every event system forget this target, so none calls it after it is gone.
  ~PointerTarget() override;

  // finger
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  // The held finger moved onto or off the element it went down on.
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}

  // selection: pressing an element selects it and deselects the one before
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
};

}  // namespace engine::ui
