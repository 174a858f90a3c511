// One piece of a tooth being shaped: excess (to be filed away) or proper (part of the tooth's own
// shape). It sits still (kinematic, no gravity) until its tooth is armed; then every physics step
// under the file wears it, and once its health is used up it flies off under physics. An excess
// piece that has lost its support falls by the island test. Fallen pieces are parked below -20.
// It knows nothing of progress: its Sharpening counts the Peeled reports.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/channel.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/coroutine.h"

namespace engine {
class Rigidbody;
class MeshRenderer;
class SphereCollider;
class Transform;
}  // namespace engine

namespace game {

struct SharpeningConfig;

class SharpeningFragment : public engine::Component {
 public:
  // channels
  // Every knock-off; true when the piece was excess.
  static inline engine::Channel<bool> Removed{"SharpeningFragment.Removed"};

  // This piece was knocked off (one per piece, not a channel of the class).
  engine::Channel<> Peeled{"SharpeningFragment.Peeled"};

  // Pieces that fall below this world height stop and stay where they are.
  static constexpr float kParkingHeight = -20;
  // An excess piece with more than this many supporters around it stays on.
  static constexpr int kSupportNeeded = 9;

  // operations
  // Arms the piece as excess (true) or proper (false), with that kind's health.
  void EnablePeeling(bool shouldBePeeled);
  // Knocks the piece off, once: physics takes it, it jumps away and spins.
  void PeelOff();
  // Knocks the piece off when fewer than ten supporters lie within twice its radius.
  void TestForHangingInAir();
  void OverrideMaterial(const std::shared_ptr<engine::Material>& newMaterial);
  void MultiplyColliderSize(float amount);
  bool IsPeeledOff() const { return _peeled; }
  engine::Transform& GetTransformCached() const { return *_transformCached; }

  // state, for tests and the automation driver
  bool ShouldBePeeled() const { return _shouldBePeeled; }
  bool CanBePeeled() const { return _canBePeeled; }
  float Health() const { return _health; }

  // lifecycle and contact
  void Awake() override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  engine::Routine ParkWhenFallen();

  const SharpeningConfig* _config = nullptr;
  engine::Rigidbody* _rigidbodyCached = nullptr;
  engine::Transform* _transformCached = nullptr;
  engine::SphereCollider* _colliderCached = nullptr;
  engine::MeshRenderer* _meshRenderer = nullptr;
  bool _shouldBePeeled = false;
  bool _canBePeeled = false;
  bool _peeled = false;
  float _health = 0;
  engine::Routine _parking;  // made ahead, started at the knock-off
};

}  // namespace game
