// Everything the renderer draws this frame: the renderers, particle systems, cameras and lights
// that are enabled on active objects. Components sign in when enabled and out when disabled, so
// the renderer never walks the whole scene. Holds no ownership; read-only for everyone else.
// Signing out costs the same however long a list is: the place is left empty and the lists close
// their gaps, keeping their order, when next read (cameras and lights are picked by it).
#pragma once

#include <cstddef>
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

  // Component side; T keeps its place in the list in _renderSceneIndex.
  template <typename T>
  static void Add(T* item);
  template <typename T>
  static void Remove(T* item);

 private:
  template <typename T>
  struct List {
    std::vector<T*> items;  // nullptr where an item signed out since the last read
    std::size_t gaps = 0;
  };
  template <typename T>
  static List<T>& ListOf();
  template <typename T>
  static const std::vector<T*>& Read();
};

template <typename T>
void RenderScene::Add(T* item) {
  List<T>& list = ListOf<T>();
  item->_renderSceneIndex = list.items.size();
  list.items.push_back(item);
}

template <typename T>
void RenderScene::Remove(T* item) {
  List<T>& list = ListOf<T>();
  const std::size_t index = item->_renderSceneIndex;
  if (index >= list.items.size() || list.items[index] != item) return;
  list.items[index] = nullptr;
  ++list.gaps;
}

template <typename T>
const std::vector<T*>& RenderScene::Read() {
  List<T>& list = ListOf<T>();
  if (list.gaps == 0) return list.items;
  std::size_t kept = 0;
  for (T* item : list.items) {
    if (item == nullptr) continue;
    item->_renderSceneIndex = kept;
    list.items[kept++] = item;
  }
  list.items.resize(kept);
  list.gaps = 0;
  return list.items;
}

}  // namespace engine
