/*
 * Keeps one process-wide list per drawable component type: Add and Remove change it, and the
 * accessors return it through Read, which closes the gaps first.
 */
#include "engine/render/render_scene.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

template <typename T>
RenderScene::List<T>& RenderScene::ListOf() {
  // Built on first use, so it exists whenever the first component signs in.
  static List<T> list;
  return list;
}

// Add and Remove are instantiated wherever the header is used, but this body is visible only here;
// a new listed type needs its own line or linking fails.
template RenderScene::List<MeshRenderer>& RenderScene::ListOf<MeshRenderer>();
template RenderScene::List<SpriteRenderer>& RenderScene::ListOf<SpriteRenderer>();
template RenderScene::List<ParticleSystem>& RenderScene::ListOf<ParticleSystem>();
template RenderScene::List<Camera>& RenderScene::ListOf<Camera>();
template RenderScene::List<Light>& RenderScene::ListOf<Light>();

const std::vector<MeshRenderer*>& RenderScene::MeshRenderers() { return Read<MeshRenderer>(); }
const std::vector<SpriteRenderer*>& RenderScene::SpriteRenderers() { return Read<SpriteRenderer>(); }
const std::vector<ParticleSystem*>& RenderScene::ParticleSystems() { return Read<ParticleSystem>(); }
const std::vector<Camera*>& RenderScene::Cameras() { return Read<Camera>(); }
const std::vector<Light*>& RenderScene::Lights() { return Read<Light>(); }

}  // namespace engine
