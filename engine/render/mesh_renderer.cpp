/*
 * Keeps the material slots beside a parallel list of flags that tells which slots already hold
 * this renderer's own clone. The shared setters reset the flags and GetMaterial sets one when it
 * clones, so the two lists must change together. Enabling a mesh renderer enters it in the render
 * scene and disabling takes it out; its world bounds are worked out on each call.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/render_scene.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
// SharedMaterial returns a reference, so the empty case needs an object that outlives the call.
const std::shared_ptr<Material> kNoMaterial;
}  // namespace

// ---- renderer

const std::shared_ptr<Material>& Renderer::SharedMaterial() const {
  return _materials.empty() ? kNoMaterial : _materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (_materials.empty()) {
    _materials.push_back(std::move(material));
    _ownCopy.push_back(false);
    return;
  }
  _materials.front() = std::move(material);
  _ownCopy.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  _materials = std::move(materials);
  _ownCopy.assign(_materials.size(), false);
}

Material* Renderer::GetMaterial(std::size_t slot) {
  if (slot >= _materials.size() || !_materials[slot]) return nullptr;
  // Clones once per assignment: later calls return the same copy until a shared setter replaces
  // the slot.
  if (!_ownCopy[slot]) {
    _materials[slot] = _materials[slot]->Clone();
    _ownCopy[slot] = true;
  }
  return _materials[slot].get();
}

std::vector<Material*> Renderer::GetMaterials() {
  std::vector<Material*> result;
  for (std::size_t slot = 0; slot < _materials.size(); ++slot) result.push_back(GetMaterial(slot));
  return result;
}

// ---- mesh renderer

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : _mesh(std::move(mesh)) {
  SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::WorldBounds() const {
  if (!_mesh) return {transform().Position(), Vector3(0)};
  return _mesh->LocalBounds().Transformed(transform().LocalToWorld());
}

void MeshRenderer::OnEnable() { RenderScene::Add(this); }
void MeshRenderer::OnDisable() { RenderScene::Remove(this); }

}  // namespace engine
