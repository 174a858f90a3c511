#include "engine/scene/game_object.h"

#include "engine/scene/runtime.h"

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name)
    : _runtime(&runtime), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
  // Children are freed by the runtime before their parent; this only unhooks what is left.
  _transform.DetachFromParent();
  for (Transform* child : _transform._children) child->_parent = nullptr;
}

bool GameObject::ActiveInHierarchy() const {
  for (const Transform* t = &_transform; t != nullptr; t = t->Parent())
    if (!t->gameObject()._activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  const bool wasActive = ActiveInHierarchy();
  _activeSelf = active;
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive) PropagateActivity(nowActive);
}

namespace {
std::uint64_t g_layerChanges = 0;
}

void GameObject::SetLayer(int layer) {
  if (_layer == layer) return;
  _layer = layer;
  ++g_layerChanges;
}

std::uint64_t GameObject::LayerChanges() { return g_layerChanges; }

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* child : _transform.Children()) child->gameObject().SetLayerRecursively(layer);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t hooks, std::uint32_t typeId) {
  Component& ref = *component;
  ref._owner = this;
  ref._hooks = hooks;
  ref._typeId = typeId;
  // Most objects carry a few components: one allocation instead of one per doubling.
  if (_components.empty()) _components.reserve(kTypicalComponents);
  _components.push_back(std::move(component));
  _runtime->Register(ref);
}

void GameObject::PropagateActivity(bool nowActive) {
  if (nowActive) {
    // Inside a template build the wake comes when the build ends.
    if (_runtime->_buildDepth > 0) return;
    for (std::size_t i = 0; i < _components.size(); ++i) {
      Component& component = *_components[i];
      if (component._destroyed) continue;
      _runtime->Wake(component);
      _runtime->EnableComponent(component);
      if (!_activeSelf) return;  // a hook deactivated us again
    }
  } else {
    for (std::size_t i = 0; i < _components.size(); ++i) _runtime->DisableComponent(*_components[i]);
    _runtime->StopCoroutinesOf(*this);
  }
  // Hooks may re-parent: the children are those of this moment, each checked again in its turn.
  _runtime->ForEachChild(_transform, [this, nowActive](Transform& child) {
    if (child.gameObject()._activeSelf && child.IsChildOf(_transform)) child.gameObject().PropagateActivity(nowActive);
  });
}

}  // namespace engine
