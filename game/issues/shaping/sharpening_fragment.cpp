#include "game/issues/shaping/sharpening_fragment.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/sharpening_config.h"
#include "game/issues/fragment_jump.h"

namespace game {

namespace {
// The island test's finds, kept between calls: a cascade runs it on every piece still on.
std::vector<engine::Collider*>& Found() {
  static std::vector<engine::Collider*> found;
  return found;
}
}  // namespace

void SharpeningFragment::Awake() {
  _config = &gameObject().runtime().container().Resolve<SharpeningConfig>();
  _rigidbodyCached = gameObject().GetComponent<engine::Rigidbody>();
  _transformCached = &transform();
  _colliderCached = gameObject().GetComponent<engine::SphereCollider>();
  _meshRenderer = gameObject().GetComponent<engine::MeshRenderer>();
  _rigidbodyCached->SetKinematic(true);
  _rigidbodyCached->SetUseGravity(false);
  // Made with the stage, so a knock-off in play takes no memory.
  KeepCoroutineRoom();
  _parking = ParkWhenFallen();
}

void SharpeningFragment::EnablePeeling(bool shouldBePeeled) {
  _peeled = false;
  _shouldBePeeled = shouldBePeeled;
  _canBePeeled = true;
  _health = shouldBePeeled ? _config->toBeRemovedFragmentHealth : _config->toStayFragmentHealth;
}

void SharpeningFragment::OnTriggerStay(engine::Collider& /*other*/) {
  if (!_canBePeeled) return;
  _health -= engine::Time::FixedDeltaTime();
  if (_health <= 0) PeelOff();
}

void SharpeningFragment::PeelOff() {
  if (_peeled) return;
  _peeled = true;
  JumpOff(*_rigidbodyCached, *_colliderCached, *_transformCached,
          {_config->fragmentJumpAwayForwardForce, _config->fragmentJumpAwaySidesForce,
           _config->fragmentJumpAwayRotationForce});
  StartCoroutine(std::move(_parking));

  Removed.Raise(_shouldBePeeled);
  Peeled.Raise();
}

void SharpeningFragment::TestForHangingInAir() {
  // The radius is the collider's value, so the pieces are built at scale 1: then twice it is
  // twice the piece's own size in the world.
  std::vector<engine::Collider*>& found = Found();
  engine::Physics::OverlapSphere(_meshRenderer->WorldBounds().center, _colliderCached->Radius() * 2,
                                 engine::Layers::kAll, found);
  int supporters = 0;
  for (engine::Collider* collider : found) {
    if (collider == _colliderCached) continue;
    const auto* other = collider->gameObject().GetComponent<SharpeningFragment>();
    // Colliders that carry no piece hold it up too; proper pieces and pieces already off do not.
    if (other == nullptr || (other->_shouldBePeeled && !other->_peeled)) ++supporters;
  }
  if (supporters <= kSupportNeeded) PeelOff();
}

void SharpeningFragment::OverrideMaterial(const std::shared_ptr<engine::Material>& newMaterial) {
  _meshRenderer->SetSharedMaterial(newMaterial);
}

void SharpeningFragment::MultiplyColliderSize(float amount) {
  _colliderCached->SetRadius(_colliderCached->Radius() * amount);
}

engine::Routine SharpeningFragment::ParkWhenFallen() {
  co_await engine::Until{[this] { return _transformCached->Position().y < kParkingHeight; }};
  _rigidbodyCached->SetKinematic(true);
  _rigidbodyCached->SetUseGravity(false);
  _rigidbodyCached->SetVelocity(engine::vec3::zero);
  _rigidbodyCached->SetAngularVelocity(engine::vec3::zero);
}

}  // namespace game
