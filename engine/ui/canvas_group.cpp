/*
 * Works out the group values that hold for an object by climbing from it through its parents and
 * folding in the enabled groups. Canvas::Walk asks for them at its root, then applies the same
 * rules on the way down, so the two must stay in step.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"

namespace engine::ui {

namespace {
// Walks the enabled groups from the object up, stopping after one that ignores its parents.
template <typename Visit>
void ForEachEffectiveGroup(const GameObject& object, Visit visit) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
    const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
    // Skipped before its ignore flag is read, so a disabled group cannot cut off those above.
    if (!group || !group->Enabled()) continue;
    visit(*group);
    if (group->IgnoreParentGroups()) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  ForEachEffectiveGroup(object, [&alpha](const CanvasGroup& group) { alpha *= group.Alpha(); });
  return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
  bool interactable = true;
  ForEachEffectiveGroup(object, [&](const CanvasGroup& group) { interactable = interactable && group.Interactable(); });
  return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachEffectiveGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.BlocksRaycasts(); });
  return blocks;
}

}  // namespace engine::ui
