/*
 * Drives the look of pressable elements from two pointer flags and an interactable check. Pointer
 * events only set or clear the flags; Update then moves the graphic's tint and the rectangle's
 * visual scale towards whatever the flags ask for. Awake applies the tint at once, so nothing
 * fades in at start.
 */
#include "engine/ui/selectable.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

namespace {
Color MoveTowards(const Color& from, const Color& to, float step) {
  return {mathf::MoveTowards(from.r, to.r, step), mathf::MoveTowards(from.g, to.g, step),
          mathf::MoveTowards(from.b, to.b, step), mathf::MoveTowards(from.a, to.a, step)};
}
constexpr float kPressScaleRate = 12;  // per second, of the remaining distance
}  // namespace

PointerTarget::~PointerTarget() { EventSystem::Forget(this); }

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

void Selectable::Awake() {
  if (!_targetGraphic) _targetGraphic = gameObject().GetComponent<Graphic>();
  if (_targetGraphic) _targetGraphic->SetTint(TargetTint());
}

Color Selectable::TargetTint() const {
  // Disabled outranks pressed, so an element switched off under a held finger fades to the
  // disabled colour.
  if (!IsInteractable()) return _colors.disabled;
  return IsPressed() ? _colors.pressed : _colors.normal;
}

void Selectable::Update() {
  // The look follows real time, so a paused game still shows its presses.
  const float dt = Time::UnscaledDeltaTime();
  if (_targetGraphic) {
    // A channel covers its full 0 to 1 range in fadeSeconds, so smaller changes end sooner: with
    // the defaults, 1 to 0.78 takes 0.022 s.
    const float step = _colors.fadeSeconds > 0 ? dt / _colors.fadeSeconds : 1.0f;
    _targetGraphic->SetTint(MoveTowards(_targetGraphic->Tint(), TargetTint(), step));
  }
  if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) {
    const float target = IsPressed() && IsInteractable() ? _pressScale : 1.0f;
    rect->SetVisualScale(mathf::Lerp(rect->VisualScale(), target, dt * kPressScaleRate));
  }
}

void Selectable::OnDisable() {
  // Update no longer runs to ease the scale back, so it is reset here in one step.
  _pointerDown = _pointerInside = false;
  if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) rect->SetVisualScale(1);
}

void Selectable::OnPointerDown(const PointerEvent&) { _pointerDown = _pointerInside = true; }
void Selectable::OnPointerUp(const PointerEvent&) { _pointerDown = _pointerInside = false; }

}  // namespace engine::ui
