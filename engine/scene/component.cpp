/*
 * Forwards a component's enabling and timed sequences to its owner's runtime, so these calls need
 * an owner to be set first.
 */
#include "engine/scene/component.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace engine {

const char* MangledClassName(Component& component) {
  static std::vector<const char*> names;  // by class id, each found once
  if (component._typeId >= names.size()) names.resize(component._typeId + 1, nullptr);
  // A reference into the table, so the assignment below fills the slot and later calls for the
  // same class skip the lookup.
  const char*& name = names[component._typeId];
  if (name == nullptr) name = detail::MangledClassName(component._throwAsOwnClass, component);
  return name;
}

Transform& Component::transform() const { return _owner->transform(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // The flag is already stored; the runtime is told only about an awoken, undestroyed component on
  // an active object.
  if (!_awoken || _destroyed || !_owner->ActiveInHierarchy()) return;
  if (enabled)
    _owner->runtime().EnableComponent(*this);
  else
    _owner->runtime().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && !_destroyed && _owner->ActiveInHierarchy(); }

CoroutineId Component::StartCoroutine(Routine routine) {
  // Passing this component along ties the sequence to it, which lets StopAllCoroutines end it
  // without an id.
  return _owner->runtime().StartCoroutine(*this, std::move(routine));
}

void Component::KeepCoroutineRoom() { _owner->runtime().KeepCoroutineRoom(*this); }

void Component::StopCoroutine(CoroutineId id) { _owner->runtime().StopCoroutine(id); }

void Component::StopAllCoroutines() { _owner->runtime().StopCoroutinesOf(*this); }

}  // namespace engine
