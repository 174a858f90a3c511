// Sets gems where the engraver points. While the player holds the tool, a ray from this node along
// its forward axis looks for an engraving surface; at most one gem every placing delay, and never
// onto a gem already there, so moving the tool lays a trail of gems. The gem is the selected gem
// skin's template, read when the tool is switched on.
#pragma once

#include <string>

#include "engine/core/channel.h"
#include "engine/core/math.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace game {

struct EngravingConfig;

// The rotation whose forward axis is `normal`, with the world's up as up where it can be (a
// surface facing straight up or down takes the world's forward instead).
engine::Quaternion GemRotationOn(const engine::Vector3& normal);

class EngravingToolRaycaster : public engine::Component {
 public:
  // channels
  // At every placement, with the new gem's node.
  static inline engine::Channel<engine::Transform&> GemPlaced{"EngravingToolRaycaster.GemPlaced"};

  // ---- State, for tests and the automation driver
  bool CanEngrave() const { return _canEngrave; }

  // ---- Lifecycle
  void Awake() override;
  void Update() override;

 private:
  void OnToolActivated(bool value);

  const EngravingConfig* _config = nullptr;
  engine::Transform* _transformCached = nullptr;
  engine::LayerMask _layerMaskCanvas = 0;
  engine::LayerMask _layerMaskGems = 0;
  bool _canEngrave = false;
  float _placeGemDelayTimer = 0;
  std::string _gemSkinPrefab;
};

}  // namespace game
