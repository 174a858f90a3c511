// Routes the followed finger to the user interface: on touch down it finds the topmost visible
// graphic that takes touches (canvases by sorting order, then hierarchy order, later on top;
// elements under a group that does not receive touches are skipped), presses the pointer target on
// it or above it, and clicks that target when the finger lifts on it again. One per scene; it
// runs in the Update pass. The raw finger stays readable from Input whatever the UI does.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_target.h"

namespace engine {
class Runtime;
}

namespace engine::ui {

class Graphic;

class EventSystem : public Component {
 public:
  // queries any code may make
  // The topmost graphic at a screen point that takes touches; nullptr over empty screen.
  static Graphic* RaycastTop(const Runtime& runtime, const Vector2& screenPoint);
  // The pointer target that a touch at the point would press: the topmost graphic's own or its
  // nearest ancestor's; nullptr when the graphic has none (it still swallows the touch).
  static PointerTarget* TargetAt(const Runtime& runtime, const Vector2& screenPoint);
  // The enabled event system most recently enabled; nullptr when there is none.
  static EventSystem* Current();

  // state of the finger as this system routed it
  // The finger went down on an element that takes touches and has not lifted since.
  bool IsPointerOverUI() const { return _pointerOverUI; }
  PointerTarget* Pressed() const { return _pressed; }
  PointerTarget* Selected() const { return _selected; }

  // Called by a pointer target that is going away.
  static void Forget(const PointerTarget* target);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Lift(const PointerEvent& event);
  void Press(const PointerEvent& event);
  void Follow(const PointerEvent& event);
  void Select(PointerTarget* target);

  PointerTarget* _pressed = nullptr;
  PointerTarget* _selected = nullptr;
  bool _pressedInside = false;
  bool _pointerOverUI = false;
};

}  // namespace engine::ui
