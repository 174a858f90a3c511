/*
 * Turns the finger's touch, hold and lift into down, enter, exit, up and click calls on pointer
 * targets. Picking walks the canvases in draw order and keeps the last graphic hit, so touches
 * agree with the picture. Press fixes the target, Follow reports when the finger leaves or returns
 * to it, and Lift lets it go.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

namespace {
// When the newest is disabled, Current falls back to the one enabled before it.
std::vector<EventSystem*> g_systems;  // enabled ones, most recently enabled last

bool InsideClip(const Vector4& clip, const Vector2& p) {
  return clip.z <= 0 || (p.x >= clip.x && p.y >= clip.y && p.x <= clip.x + clip.z && p.y <= clip.y + clip.w);
}
}  // namespace

Graphic* EventSystem::RaycastTop(const Runtime& runtime, const Vector2& screenPoint) {
  Graphic* top = nullptr;
  thread_local std::vector<Canvas*> canvases;  // kept between touches
  CanvasesInDrawOrder(runtime, canvases);
  for (const Canvas* canvas : canvases) {
    canvas->Walk(
        [&](const ElementVisit& element) {
          if (!element.blocksRaycasts || !InsideClip(element.clip, screenPoint)) return;
          element.object.ForEachComponent<Graphic>([&](Graphic& graphic) {
            // No early exit: a later hit is drawn above an earlier one and replaces it.
            if (graphic.Enabled() && graphic.RaycastTarget() && element.layout.ContainsScreenPoint(screenPoint))
              top = &graphic;
          });
        },
        /*forTouches=*/true);
  }
  return top;
}

PointerTarget* EventSystem::TargetAt(const Runtime& runtime, const Vector2& screenPoint) {
  Graphic* graphic = RaycastTop(runtime, screenPoint);
  if (!graphic) return nullptr;
  // A touch on a button's label climbs to the button this way. Disabled targets are passed over,
  // and graphics beneath the top one are not tried.
  for (const Transform* t = &graphic->transform(); t != nullptr; t = t->Parent()) {
    PointerTarget* found = nullptr;
    t->gameObject().ForEachComponent<PointerTarget>([&found](PointerTarget& target) {
      if (found == nullptr && target.Enabled()) found = &target;
    });
    if (found != nullptr) return found;
  }
  return nullptr;
}

EventSystem* EventSystem::Current() { return g_systems.empty() ? nullptr : g_systems.back(); }

void EventSystem::Forget(const PointerTarget* target) {
  for (EventSystem* system : g_systems) {
    // With _pressed null, Follow and Lift return at once, so the rest of the touch does nothing.
    if (system->_pressed == target) system->_pressed = nullptr;
    if (system->_selected == target) system->_selected = nullptr;
  }
}

void EventSystem::OnEnable() { g_systems.push_back(this); }

void EventSystem::OnDisable() {
  std::erase(g_systems, this);
  _pressed = nullptr;
  _pointerOverUI = false;
}

void EventSystem::Update() {
  const PointerEvent event{Input::FingerPosition()};
  // A lift and a new touch can share a frame; the lift belongs to the earlier touch.
  if (Input::RawFingerLifted()) Lift(event);
  if (Input::RawFingerBegan())
    Press(event);
  else if (Input::RawFingerHeld())
    Follow(event);
}

void EventSystem::Press(const PointerEvent& event) {
  const Runtime& runtime = gameObject().runtime();
  // Recorded apart from the target, since a plain panel without one still counts as touched UI.
  _pointerOverUI = RaycastTop(runtime, event.position) != nullptr;
  _pressed = TargetAt(runtime, event.position);
  // Starting as inside means no OnPointerEnter follows the press until the finger has left once.
  _pressedInside = _pressed != nullptr;
  // A touch that finds no target passes null and so clears the selection.
  Select(_pressed);
  if (_pressed) _pressed->OnPointerDown(event);
}

void EventSystem::Follow(const PointerEvent& event) {
  if (!_pressed) return;
  // Compares targets, not graphics, so sliding from a button's label to its background stays
  // inside.
  const bool inside = TargetAt(gameObject().runtime(), event.position) == _pressed;
  if (inside == _pressedInside) return;
  _pressedInside = inside;
  if (inside)
    _pressed->OnPointerEnter();
  else
    _pressed->OnPointerExit();
}

void EventSystem::Lift(const PointerEvent& event) {
  _pointerOverUI = false;
  // Cleared before the handlers run, so they already see Pressed() as null.
  PointerTarget* target = std::exchange(_pressed, nullptr);
  if (!target) return;
  // Sent even when the finger lifts outside the target; only the click depends on the position.
  target->OnPointerUp(event);
  // The up handler may have switched the target off; a click needs it still there and under the finger.
  if (target->IsActiveAndEnabled() && TargetAt(gameObject().runtime(), event.position) == target)
    target->OnPointerClick(event);
}

void EventSystem::Select(PointerTarget* target) {
  if (target == _selected) return;
  // Updated before either handler is called, so OnDeselect already sees the new selection.
  PointerTarget* previous = std::exchange(_selected, target);
  if (previous) previous->OnDeselect();
  if (target) target->OnSelect();
}

}  // namespace engine::ui
