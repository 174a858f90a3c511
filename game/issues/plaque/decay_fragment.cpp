#include "game/issues/plaque/decay_fragment.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/decay_config.h"
#include "game/issues/fragment_jump.h"

namespace game {

void DecayFragment::Awake() {
  _config = &gameObject().runtime().container().Resolve<DecayConfig>();
  _rigidbodyCached = gameObject().GetComponent<engine::Rigidbody>();
  _transformCached = &transform();
  _colliderCached = gameObject().GetComponent<engine::Collider>();
  _meshRenderer = gameObject().GetComponent<engine::MeshRenderer>();
  // The renderer casts no shadows at all, so there is nothing to switch off for the crust.
  _rigidbodyCached->SetKinematic(true);
  _rigidbodyCached->SetUseGravity(false);
  // Made with the stage, so a knock-off in play takes no memory.
  KeepCoroutineRoom();
  _parking = ParkWhenFallen();
}

void DecayFragment::EnablePeeling() {
  _currentHealthPoints = engine::Random::Range(_config->fragmentHealthPointsMin, _config->fragmentHealthPointsMax);
  _canBePeeled = true;
}

// A parked fragment is kinematic again but stays off: the final clear-off must not knock it off twice.
bool DecayFragment::IsPeeledOff() const { return _parked || !_rigidbodyCached->IsKinematic(); }

void DecayFragment::OnTriggerStay(engine::Collider& /*other*/) {
  if (!_canBePeeled) return;
  // Health only goes down, so contact need not be continuous; the knock-off comes in the first
  // contact step after it has run out.
  if (_currentHealthPoints > 0) {
    Wear();
  } else {
    PeelOff();
  }
}

void DecayFragment::Wear() {
  _currentHealthPoints -= engine::Time::FixedDeltaTime();
  const engine::Vector3 jitter = engine::Random::InsideUnitSphere() * _config->fragmentRotateOnHitAmount;
  _transformCached->SetLocalEulerAngles(_transformCached->LocalEulerAngles() + jitter);
}

void DecayFragment::PeelOff() {
  if (IsPeeledOff()) return;
  JumpOff(*_rigidbodyCached, *_colliderCached, *_transformCached,
          {_config->fragmentJumpAwayForwardForce, _config->fragmentJumpAwaySidesForce,
           _config->fragmentJumpAwayRotationForce});
  StartCoroutine(std::move(_parking));

  Removed.Raise();
  Peeled.Raise();
}

void DecayFragment::Hide() {
  _meshRenderer->SetEnabled(false);
  _colliderCached->SetEnabled(false);
  // Gravity stays off: a hidden fragment never falls, it only counts as off.
  _rigidbodyCached->SetKinematic(false);
  Peeled.Raise();
}

void DecayFragment::ChangeMaterial(const std::shared_ptr<engine::Material>& newMaterial) {
  _meshRenderer->SetSharedMaterial(newMaterial);
}

engine::Routine DecayFragment::ParkWhenFallen() {
  co_await engine::Until{[this] { return _transformCached->Position().y < kParkingHeight; }};
  Park();
}

void DecayFragment::Park() {
  _parked = true;
  _rigidbodyCached->SetKinematic(true);
  _rigidbodyCached->SetUseGravity(false);
  _rigidbodyCached->SetVelocity(engine::vec3::zero);
  _rigidbodyCached->SetAngularVelocity(engine::vec3::zero);
}

}  // namespace game
