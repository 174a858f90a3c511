// A spot pattern copied onto a tooth: its id (what a stage's issue argument names) and the spots
// below it, gathered when the copy is made. Its score is its worst spot's.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace game {

class GemSpot;

class EngravingView : public engine::Component {
 public:
  // ---- Authored
  std::string id;

  // ---- Operations
  void HideGemSpots();
  // The lowest accuracy among the spots; 0 for a pattern without spots.
  float GetTotalAccuracy() const;
  const std::vector<GemSpot*>& Spots() const { return _definedGemSpots; }

  // ---- Lifecycle
  void Awake() override;

 private:
  std::vector<GemSpot*> _definedGemSpots;
};

}  // namespace game
