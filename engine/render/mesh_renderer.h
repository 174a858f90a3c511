// What draws a mesh on a scene object: the mesh, a list of material slots (one per sub-mesh) and
// the world bounds the drawing covers. Slots hold shared materials; asking for a slot's material
// through GetMaterial gives this renderer its own copy first, so recolouring one renderer leaves
// every other user of the shared material alone. Identical meshes with the same look are drawn
// together in one instanced draw, so thousands of small fragments cost a handful of draws.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

// The part every renderer shares: material slots, visibility and world bounds.
class Renderer : public Component {
 public:
  // shared materials (no copy is made)
  const std::shared_ptr<Material>& SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  std::size_t MaterialCount() const { return _materials.size(); }

  // own materials: the slot is replaced by this renderer's copy on first use; nullptr for an
  // empty or missing slot
  Material* GetMaterial(std::size_t slot = 0);
  std::vector<Material*> GetMaterials();

  // Where the drawing lies in the world.
  virtual Bounds WorldBounds() const = 0;
  // Drawn only while enabled and on an active object; shadow-free, so nothing else to switch.
  bool IsVisible() const { return IsActiveAndEnabled(); }
  // Among transparent surfaces, a higher order draws later (on top).
  int sortingOrder = 0;

 private:
  friend class RenderScene;
  std::vector<std::shared_ptr<Material>> _materials;
  std::vector<bool> _ownCopy;
  std::size_t _renderSceneIndex = 0;  // in its RenderScene list
};

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

  const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

  // The mesh's local bounds moved by the object's world matrix; empty at the object's position
  // when there is no mesh.
  Bounds WorldBounds() const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Mesh> _mesh;
};

// The face's mesh: drawn like any mesh renderer (no bones), found by its own type.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  using MeshRenderer::MeshRenderer;
};

}  // namespace engine
