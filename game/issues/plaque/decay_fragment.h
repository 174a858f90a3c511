// One crust fragment of a tooth's plaque. It sits still on the tooth (kinematic, no gravity) until
// its plaque is armed; then every physics step under the drill wears it down and jitters it, and
// once its health is used up it flies off under physics. Fallen fragments are parked below -20.
// It knows nothing of progress: its Decay counts the Peeled reports.
#pragma once

#include <memory>

#include "engine/core/channel.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
class MeshRenderer;
}  // namespace engine

namespace game {

struct DecayConfig;

class DecayFragment : public engine::Component {
 public:
  // channels
  // Every knock-off, the final clear-off's included; not for fragments hidden by a preshatter.
  static inline engine::Channel<> Removed{"DecayFragment.Removed"};

  // This fragment was hidden or knocked off (one per fragment, not a channel of the class).
  engine::Channel<> Peeled{"DecayFragment.Peeled"};

  // Fragments that fall below this world height stop and stay where they are.
  static constexpr float kParkingHeight = -20;

  // operations
  // Arms the fragment: draws its health (seconds of contact) and lets it react to contact.
  void EnablePeeling();
  // Knocks the fragment off, once: physics takes it, it jumps away and spins.
  void PeelOff();
  // Removes the fragment without a flight: invisible, untouchable, counted as off.
  void Hide();
  void ChangeMaterial(const std::shared_ptr<engine::Material>& newMaterial);
  // Off once physics has taken it (knocked off or hidden), and still off once parked.
  bool IsPeeledOff() const;
  engine::Transform& GetTransformCached() const { return *_transformCached; }

  // state, for tests and the automation driver
  bool CanBePeeled() const { return _canBePeeled; }
  float CurrentHealthPoints() const { return _currentHealthPoints; }

  // lifecycle and contact
  void Awake() override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void Wear();
  void Park();
  engine::Routine ParkWhenFallen();

  const DecayConfig* _config = nullptr;
  engine::Rigidbody* _rigidbodyCached = nullptr;
  engine::Transform* _transformCached = nullptr;
  engine::Collider* _colliderCached = nullptr;
  engine::MeshRenderer* _meshRenderer = nullptr;
  bool _canBePeeled = false;
  float _currentHealthPoints = 0;
  bool _parked = false;      // fell below the parking height and was stopped there
  engine::Routine _parking;  // made ahead, started at the knock-off
};

}  // namespace game
