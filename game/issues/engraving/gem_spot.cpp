/*
 * Measures every announced gem against the spot's own position and keeps the best result.
 * Placements, resets and skin changes arrive over channels, so the spots need not know each other
 * and one gem can score several of them. A perfect score closes the spot to further gems until a
 * reset reopens it.
 */
#include "game/issues/engraving/gem_spot.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/engraving_config.h"
#include "game/economy/skins_controller.h"
#include "game/issues/engraving/engraving_button_reset.h"
#include "game/issues/engraving/engraving_tool_raycaster.h"
#include "game/issues/skin_choice.h"

namespace game {

float GemSpotScore(float distance, float perfectDistance, float maximumDistance) {
  if (distance > maximumDistance) return 0;
  // Between the two distances both differences are negative, so the ratio is positive: with
  // perfect 1 and maximum 3, a gem at 2 scores (2 - 3) / (1 - 3) = 0.5. The perfect distance has
  // to be the smaller one, or the slope no longer holds.
  return std::clamp((distance - maximumDistance) / (perfectDistance - maximumDistance), 0.0f, 1.0f);
}

void GemSpot::Awake() {
  _config = &gameObject().runtime().container().Resolve<EngravingConfig>();
  _placeholderSprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
  _transformCached = &transform();
  _subscriptions += EngravingToolRaycaster::GemPlaced.Subscribe([this](engine::Transform& gem) { OnGemPlaced(gem); });
  _subscriptions += EngravingButtonReset::EngravingResetRequested.Subscribe([this] { OnResetRequested(); });
  _subscriptions += SkinsController::ToothSkinSelected.Subscribe([this](int, const auto&) { OnToothSkinSelected(); });
}

void GemSpot::Start() {
  OnToothSkinSelected();
  // Going through the reset gives a new spot the same state as a cleared one: marker shown, score
  // 0.
  OnResetRequested();
}

void GemSpot::OnToothSkinSelected() {
  if (_placeholderSprite) _placeholderSprite->color = SkinChoice::GemSpotColor();
}

void GemSpot::OnGemPlaced(engine::Transform& gem) {
  if (_perfectlyPlaced) return;
  const float distance = engine::Distance(_transformCached->Position(), gem.Position());
  if (distance > _config->gemMaximumDistance) return;
  _currentAccuracy =
      std::max(_currentAccuracy, GemSpotScore(distance, _config->gemPerfectDistance, _config->gemMaximumDistance));
  // Exactly 1 is reachable, since the clamp returns it for any gem closer than the perfect
  // distance.
  if (_currentAccuracy < 1) return;
  HidePlaceholderSprite();
  _perfectlyPlaced = true;
}

void GemSpot::OnResetRequested() {
  _perfectlyPlaced = false;
  if (_placeholderSprite) _placeholderSprite->SetEnabled(true);
  _currentAccuracy = 0;
}

void GemSpot::HidePlaceholderSprite() {
  if (_placeholderSprite) _placeholderSprite->SetEnabled(false);
}

bool GemSpot::IsMarkerShown() const { return _placeholderSprite != nullptr && _placeholderSprite->Enabled(); }

}  // namespace game
