// Named physics layers and the matrix of which layers touch which. An object's layer is the int
// GameObject::Layer(); this gives the game's layers their names and lets content decide, once at
// start-up, which pairs of layers may touch. Process-wide, as a project setting is.
// Not here: per-query trigger options (queries always see triggers too).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr LayerMask kAll = 0xffffffffu;
  // The layers every scene has.
  static constexpr int kDefault = 0;
  static constexpr int kTool = 8;
  static constexpr int kFragments = 9;
  static constexpr int kEngraving = 10;
  static constexpr int kCanvasEngraving = 11;

  // names
  // The layer with that name, or -1 when there is none.
  static int NameToLayer(std::string_view name);
  // The name of a layer; empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names a further layer; false (and nothing changes) for an out-of-range index or a taken name.
  static bool Define(int layer, std::string name);
  // The mask of the named layers; unknown names are logged and add nothing.
  static LayerMask Mask(std::initializer_list<std::string_view> names);
  static constexpr LayerMask Bit(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }

  // collision matrix (symmetric; by default every layer touches every layer)
  static void SetCollision(int a, int b, bool collide);
  static bool Collides(int a, int b);
  // The layers that a collider on this layer can touch.
  static LayerMask CollisionMask(int layer);
  // Back to the defaults: the standard names only, everything touching everything.
  static void Reset();
  // Grows whenever the collision matrix changes.
  static std::uint64_t MatrixVersion();
};

}  // namespace engine
