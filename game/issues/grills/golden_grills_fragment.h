// One piece of a golden grill: an invisible trigger on its tooth until its grill is armed; the
// first contact sprays it on, once: it shows up behind the tooth, tiny and randomly turned, in the
// selected tooth skin, and flies, grows and turns into its place. A piece is sprayed exactly when
// its collider is off. It knows nothing of progress: its GoldenGrills counts the Peeled reports.
#pragma once

#include "engine/core/channel.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

struct GoldenGrillsConfig;

class GoldenGrillsFragment : public engine::Component {
 public:
  // channels
  // At every spray, of any piece.
  static inline engine::Channel<> Removed{"GoldenGrillsFragment.Removed"};

  // This piece was sprayed on (one per piece, not a channel of the class).
  engine::Channel<> Peeled{"GoldenGrillsFragment.Peeled"};

  // ---- Operations
  // Sprays the piece on, once; later calls do nothing.
  void SprayIn();
  // Lets contact spray the piece.
  void EnablePeeling() { _canBePeeled = true; }
  // Renderer off: the painted tooth shows in its place.
  void Hide();
  bool IsPeeledOff() const;
  engine::Transform& GetTransformCached() const { return *_transformCached; }

  // ---- State, for tests and the automation driver
  bool CanBePeeled() const { return _canBePeeled; }
  const engine::Vector3& StartingPosition() const { return _startingPosition; }

  // ---- Lifecycle and contact
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  const GoldenGrillsConfig* _config = nullptr;
  engine::Transform* _transformCached = nullptr;
  engine::Collider* _colliderCached = nullptr;
  engine::Renderer* _meshRenderer = nullptr;
  engine::Vector3 _startingPosition{0, 0, 0};
  bool _canBePeeled = false;
  bool _flying = false;  // sprayed and not yet settled in place
};

}  // namespace game
