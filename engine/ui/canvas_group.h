// A fade group: an opacity and two switches (interactable, receives touches) that hold for its
// object and everything below it. Nested groups multiply their opacity and AND their switches,
// unless a group ignores the groups above it. Disabled groups count for nothing.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  // own values
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = mathf::Clamp01(alpha); }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // Whether the elements below take touches (Unity's blocksRaycasts).
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

  // effective values for any object, from the enabled groups on it and above it
  static float EffectiveAlpha(const GameObject& object);
  static bool EffectiveInteractable(const GameObject& object);
  static bool EffectiveBlocksRaycasts(const GameObject& object);

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine::ui
