/*
 * Turns the tool's pointing direction into gems parented to the surface it hits. Update counts the
 * delay down, then casts two rays on separate layer masks: a gem in the way ends the attempt,
 * otherwise the canvas hit gives the new gem its parent, position and rotation. GemPlaced is
 * raised once the gem has its pose, because GemSpot measures from the gem's position.
 */
#include "game/issues/engraving/engraving_tool_raycaster.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/engraving_config.h"
#include "game/issues/skin_choice.h"
#include "game/tools/tools_controller.h"

namespace game {

engine::Quaternion GemRotationOn(const engine::Vector3& normal) {
  // Along the world's up the up vector says nothing about the turn about the normal.
  const bool vertical = std::abs(glm::dot(engine::Normalized(normal), engine::vec3::up)) > 0.999f;
  // The 0.999 limit takes in normals within about 2.6 degrees of straight up or down.
  return engine::LookRotation(normal, vertical ? engine::vec3::forward : engine::vec3::up);
}

void EngravingToolRaycaster::Awake() {
  _config = &gameObject().runtime().container().Resolve<EngravingConfig>();
  _transformCached = &transform();
  _layerMaskCanvas = engine::Layers::Bit(engine::Layers::kCanvasEngraving);
  _layerMaskGems = engine::Layers::Bit(engine::Layers::kEngraving);
  _gemSkinPrefab = SkinChoice::GemTemplate();
  _subscriptions += ToolsController::Activated.Subscribe([this](bool value) { OnToolActivated(value); });
}

void EngravingToolRaycaster::OnToolActivated(bool value) {
  _canEngrave = value;
  _gemSkinPrefab = SkinChoice::GemTemplate();
}

void EngravingToolRaycaster::Update() {
  _placeGemDelayTimer -= engine::Time::DeltaTime();
  // The timer also runs down while the tool is off, so a tool switched on after a long pause can
  // place a gem at once.
  if (_placeGemDelayTimer >= 0 || !_canEngrave) return;
  const engine::Vector3 origin = _transformCached->Position();
  const engine::Vector3 direction = _transformCached->Forward();
  // A blocked attempt leaves the timer expired, so the ray is tried again on the next frame.
  if (engine::Physics::Raycast(origin, direction, _config->raycastDistance, _layerMaskGems)) return;
  const auto hit = engine::Physics::Raycast(origin, direction, _config->raycastDistance, _layerMaskCanvas);
  if (!hit || hit->collider == nullptr) return;
  engine::Transform& surface = hit->collider->transform();
  engine::GameObject& gem = gameObject().runtime().Instantiate(_gemSkinPrefab, &surface);
  gem.transform().SetPosition(hit->point);
  gem.transform().SetRotation(GemRotationOn(hit->normal));
  _placeGemDelayTimer = _config->gemPlaceDelayTimer;
  GemPlaced.Raise(gem.transform());
}

}  // namespace game
