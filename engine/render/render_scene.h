// Everything the renderer draws this frame: the renderers, particle systems, cameras and lights
// that are enabled on active objects. Components sign in when enabled and out when disabled, so
// the renderer never walks the whole scene. Holds no ownership; read-only for everyone else.
#pragma once

#include <vector>

namespace engine {

class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;
class Camera;
class Light;

class RenderScene {
 public:
  static const std::vector<MeshRenderer*>& MeshRenderers();
  static const std::vector<SpriteRenderer*>& SpriteRenderers();
  static const std::vector<ParticleSystem*>& ParticleSystems();
  static const std::vector<Camera*>& Cameras();
  static const std::vector<Light*>& Lights();

  // Component side.
  template <typename T>
  static void Add(T* item) {
    Items<T>().push_back(item);
  }
  template <typename T>
  static void Remove(T* item);

 private:
  template <typename T>
  static std::vector<T*>& Items();
};

template <typename T>
void RenderScene::Remove(T* item) {
  auto& items = Items<T>();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == item) {
      // Keeps the order: cameras and lights are picked by it.
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

}  // namespace engine
