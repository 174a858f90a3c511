// One target spot of an engraving pattern: a coloured marker where a gem should go. Every placed
// gem scores it by its distance (1 within the perfect distance, 0 beyond the maximum, linear
// between); the spot keeps the best score so far and hides its marker once perfectly placed.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

struct EngravingConfig;

// The score of a gem `distance` away from a spot's centre.
float GemSpotScore(float distance, float perfectDistance, float maximumDistance);

class GemSpot : public engine::Component {
 public:
  // ---- Operations
  void HidePlaceholderSprite();
  float GetCurrentSpotAccuracy() const { return _currentAccuracy; }
  bool IsPerfectlyPlaced() const { return _perfectlyPlaced; }
  bool IsMarkerShown() const;

  // ---- Lifecycle
  void Awake() override;
  void Start() override;

 private:
  void OnGemPlaced(engine::Transform& gem);
  void OnResetRequested();
  void OnToothSkinSelected();

  const EngravingConfig* _config = nullptr;
  engine::SpriteRenderer* _placeholderSprite = nullptr;
  engine::Transform* _transformCached = nullptr;
  float _currentAccuracy = 0;
  bool _perfectlyPlaced = false;
};

}  // namespace game
