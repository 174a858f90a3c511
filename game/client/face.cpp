/*
 * Passes a stress maximum on to whichever movers are set and rebuilds the material list of the
 * face's skinned mesh.
 */
#include "game/client/face.h"

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "game/client/jaw_stress_mover.h"
#include "game/client/neck_stress_mover.h"

namespace game {

void Face::SetUp(float stress) {
  if (jawStressMover != nullptr) jawStressMover->SetMaxStressLevel(stress);
  if (neckStressMover != nullptr) neckStressMover->SetMaxStressLevel(stress);
}

void Face::AdjustMaterialsToClient(const std::shared_ptr<engine::Material>& primary,
                                   const std::shared_ptr<engine::Material>& secondary) {
  _meshRenderer = gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
  if (_meshRenderer == nullptr) return;
  const auto& current = _meshRenderer->SharedMaterials();
  // The first material is held in its own pointer before the list is replaced. A mesh with no
  // materials gets a null first slot.
  std::shared_ptr<engine::Material> first = current.empty() ? nullptr : current.front();
  _meshRenderer->SetSharedMaterials({std::move(first), secondary, primary});
}

}  // namespace game
