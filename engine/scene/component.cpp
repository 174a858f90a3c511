#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace engine {

std::uint32_t detail::NewClassId() {
  static std::uint32_t last = 0;
  return ++last;
}

Transform& Component::transform() const { return _owner->transform(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!_awoken || _destroyed || !_owner->ActiveInHierarchy()) return;
  if (enabled)
    _owner->runtime().EnableComponent(*this);
  else
    _owner->runtime().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && !_destroyed && _owner->ActiveInHierarchy(); }

CoroutineId Component::StartCoroutine(Routine routine) {
  return _owner->runtime().StartCoroutine(*this, std::move(routine));
}

void Component::KeepCoroutineRoom() { _owner->runtime().KeepCoroutineRoom(*this); }

void Component::StopCoroutine(CoroutineId id) { _owner->runtime().StopCoroutine(id); }

void Component::StopAllCoroutines() { _owner->runtime().StopCoroutinesOf(*this); }

}  // namespace engine
