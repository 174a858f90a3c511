#include "engine/render/render_scene.h"

namespace engine {

template <typename T>
std::vector<T*>& RenderScene::Items() {
  static std::vector<T*> items;
  return items;
}

template std::vector<MeshRenderer*>& RenderScene::Items<MeshRenderer>();
template std::vector<SpriteRenderer*>& RenderScene::Items<SpriteRenderer>();
template std::vector<ParticleSystem*>& RenderScene::Items<ParticleSystem>();
template std::vector<Camera*>& RenderScene::Items<Camera>();
template std::vector<Light*>& RenderScene::Items<Light>();

const std::vector<MeshRenderer*>& RenderScene::MeshRenderers() { return Items<MeshRenderer>(); }
const std::vector<SpriteRenderer*>& RenderScene::SpriteRenderers() { return Items<SpriteRenderer>(); }
const std::vector<ParticleSystem*>& RenderScene::ParticleSystems() { return Items<ParticleSystem>(); }
const std::vector<Camera*>& RenderScene::Cameras() { return Items<Camera>(); }
const std::vector<Light*>& RenderScene::Lights() { return Items<Light>(); }

}  // namespace engine
