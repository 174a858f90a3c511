/*
 * Takes a grill piece from hidden trigger to its settled place on the tooth. Contact leads to
 * SprayIn, which records the resting place, moves the piece away from it and raises the reports;
 * Update then eases it back frame by frame. The collider's enabled state doubles as the sprayed
 * flag, so switching it off elsewhere would make the piece count as sprayed.
 */
#include "game/issues/grills/golden_grills_fragment.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/golden_grills_config.h"
#include "game/issues/skin_choice.h"

namespace game {

namespace {
// Closer than this to its place, full size and unturned, a piece has settled and stops moving.
constexpr float kSettled = 1e-4f;
}  // namespace

void GoldenGrillsFragment::Awake() {
  _config = &gameObject().runtime().container().Resolve<GoldenGrillsConfig>();
  _transformCached = &transform();
  _colliderCached = gameObject().GetComponent<engine::Collider>();
  _meshRenderer = gameObject().GetComponent<engine::Renderer>();
  if (_meshRenderer) _meshRenderer->SetEnabled(false);
  if (_colliderCached) _colliderCached->SetTrigger(true);
}

bool GoldenGrillsFragment::IsPeeledOff() const { return _colliderCached == nullptr || !_colliderCached->Enabled(); }

void GoldenGrillsFragment::OnTriggerEnter(engine::Collider& /*other*/) {
  if (_canBePeeled) SprayIn();
}

void GoldenGrillsFragment::SprayIn() {
  // A piece without a collider counts as sprayed, so this also guards the collider call below
  // against null.
  if (IsPeeledOff()) return;
  // Taken before the offset, because Update flies back to this point.
  _startingPosition = _transformCached->LocalPosition();
  _transformCached->SetLocalPosition(_startingPosition - engine::Vector3(0, 0, _config->flyInDistance));
  _transformCached->SetLocalScale(engine::vec3::zero);
  _transformCached->SetLocalRotation(engine::Random::Rotation());
  // Off before the reports go out, so a listener that sprays the remaining pieces in response
  // skips this one.
  _colliderCached->SetEnabled(false);
  if (_meshRenderer) {
    _meshRenderer->SetSharedMaterial(SkinChoice::ToothMaterial());
    _meshRenderer->SetEnabled(true);
  }
  _flying = true;
  Removed.Raise();
  Peeled.Raise();
}

void GoldenGrillsFragment::Update() {
  if (!_flying) return;
  const float dt = engine::Time::DeltaTime();
  engine::Transform& t = *_transformCached;
  // Each frame covers a share of what is left, so the flight slows near the end: speed 5 and a
  // 0.02 s frame give a tenth of the remaining way.
  t.SetLocalPosition(engine::Lerp(t.LocalPosition(), _startingPosition, dt * _config->flySpeed));
  t.SetLocalScale(engine::Lerp(t.LocalScale(), engine::vec3::one, dt * _config->growSpeed));
  t.SetLocalRotation(engine::Lerp(t.LocalRotation(), engine::Identity(), dt * _config->rotateSpeed));
  const bool settled = engine::Distance(t.LocalPosition(), _startingPosition) < kSettled &&
                       engine::Distance(t.LocalScale(), engine::vec3::one) < kSettled &&
                       engine::Angle(t.LocalRotation(), engine::Identity()) < 0.01f;
  if (settled) _flying = false;
}

void GoldenGrillsFragment::Hide() {
  if (_meshRenderer) _meshRenderer->SetEnabled(false);
}

}  // namespace game
