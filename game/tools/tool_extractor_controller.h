// Opens the extractor's two jaws as the tool nears either end of its vertical range (where the
// tooth rows are) and closes them in the middle. Driven by the movers' published position.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace game {

// How far the jaws are open, 0..1, at published height `normalizedY`: closed in the middle, opening
// linearly over a band of `openDistance` at each end.
float ExtractorJawOpening(float normalizedY, float openDistance);

class ToolExtractorController : public engine::Component {
 public:
  // ---- Authored
  engine::Transform* topPart = nullptr;  // the upper jaw, turned about its local z
  engine::Transform* botPart = nullptr;  // the lower jaw

  // ---- Lifecycle
  void Awake() override;

 private:
  void OnToolPositionChanged(float y);

  float _botPartRotation = 40;  // degrees at full opening
  float _topPartRotation = 10;
  float _openDistance = 0.3f;
};

}  // namespace game
