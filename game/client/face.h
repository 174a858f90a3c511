// The client's close-up face: the open mouth whose two jaw pivots carry the stage's teeth, the
// stress movers that shake jaw and neck, and the face mesh with its three material slots. It is
// built and replaced per stage by FacesController.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class JawStressMover;
class NeckStressMover;

class Face : public engine::Component {
 public:
  // ---- Authored
  engine::Transform* topTeethPivot = nullptr;  // the top jaw: the two top quadrants go here
  engine::Transform* botTeethPivot = nullptr;  // the bottom jaw
  JawStressMover* jawStressMover = nullptr;
  NeckStressMover* neckStressMover = nullptr;

  // ---- Operations
  // The highest stress level the jaw and neck show.
  void SetUp(float stress);
  // Gives the face mesh the slots (its own first material, secondary, primary).
  void AdjustMaterialsToClient(const std::shared_ptr<engine::Material>& primary,
                               const std::shared_ptr<engine::Material>& secondary);
  engine::SkinnedMeshRenderer* MeshRenderer() const { return _meshRenderer; }

 private:
  engine::SkinnedMeshRenderer* _meshRenderer = nullptr;
};

}  // namespace game
