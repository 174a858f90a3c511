// A gem set into an engraving, and the random tint some gems take. On its first frame a placed
// gem's visible part starts out along the surface normal, takes the tuned size (its collider's
// radius grows with it) and is announced; it then flies in onto the surface.
#pragma once

#include <vector>

#include "engine/core/channel.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Renderer;
class SphereCollider;
class Transform;
}  // namespace engine

namespace game {

struct EngravingConfig;

class GemView : public engine::Component {
 public:
  // channels
  // On the first frame of every placed gem.
  static inline engine::Channel<> Attached{"GemView.Attached"};

  // ---- Authored
  engine::Renderer* attachedView = nullptr;  // the visible gem, a child of the root

  // ---- Lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  const EngravingConfig* _config = nullptr;
  engine::Transform* _gemTransform = nullptr;
  engine::SphereCollider* _collider = nullptr;
  bool _landed = false;
};

// Tints its renderer's own material with one of its colours, picked at random each time it is
// enabled.
class GemRandomColor : public engine::Component {
 public:
  std::vector<engine::Color> MaterialColors;

  void OnEnable() override;
};

}  // namespace game
