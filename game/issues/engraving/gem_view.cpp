/*
 * Gives a placed gem its size and its flight onto the surface, and tints gems that carry a list of
 * colours. Only the visible child is moved, from an offset on its parent's local z axis to local
 * zero, so the root and its collider stay at the spot where the gem was set.
 */
#include "game/issues/engraving/gem_view.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/engraving_config.h"

namespace game {

namespace {
// Closer than this to the surface the gem has landed and stops moving.
constexpr float kLanded = 1e-4f;
}  // namespace

void GemView::Awake() {
  _config = &gameObject().runtime().container().Resolve<EngravingConfig>();
  _gemTransform = attachedView ? &attachedView->transform() : nullptr;
  _collider = gameObject().GetComponent<engine::SphereCollider>();
}

void GemView::Start() {
  if (_gemTransform) {
    _gemTransform->SetLocalPosition({0, 0, _config->gemAppearDistance});
    _gemTransform->SetLocalScale(engine::vec3::one * _config->gemScale);
  }
  // The scale above goes to the child, so it does not reach the collider on the root, whose radius
  // is scaled here instead.
  if (_collider) _collider->SetRadius(_collider->Radius() * _config->gemScale);
  Attached.Raise();
}

void GemView::Update() {
  if (_landed || !_gemTransform) return;
  const float factor = engine::Time::DeltaTime() * _config->gemFlyInSpeed;
  _gemTransform->SetLocalPosition(engine::Lerp(_gemTransform->LocalPosition(), engine::vec3::zero, factor));
  // Easing takes off a fraction of the distance each frame and may never reach zero exactly, so a
  // small threshold ends the flight.
  _landed = glm::length(_gemTransform->LocalPosition()) < kLanded;
}

void GemRandomColor::OnEnable() {
  if (MaterialColors.empty()) return;
  auto* renderer = gameObject().GetComponent<engine::Renderer>();
  if (!renderer) return;
  if (engine::Material* own = renderer->GetMaterial())
    own->SetColor(
        MaterialColors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(MaterialColors.size())))]);
}

}  // namespace game
