/*
 * Gathers the pattern's spots once in Awake, then treats them as a group, hiding their markers or
 * reducing their scores to one.
 */
#include "game/issues/engraving/engraving_view.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "game/issues/engraving/gem_spot.h"

namespace game {

void EngravingView::Awake() { _definedGemSpots = gameObject().GetComponentsInChildren<GemSpot>(true); }

void EngravingView::HideGemSpots() {
  for (GemSpot* spot : _definedGemSpots) spot->HidePlaceholderSprite();
}

float EngravingView::GetTotalAccuracy() const {
  if (_definedGemSpots.empty()) return 0;
  float lowest = 1;
  // Scores of 1, 0.8 and 0.3 give 0.3; a spot without a gem holds the total at 0.
  for (const GemSpot* spot : _definedGemSpots) lowest = std::min(lowest, spot->GetCurrentSpotAccuracy());
  return lowest;
}

}  // namespace game
