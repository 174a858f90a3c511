// One filling piece inside a cavity. Once its hole is clean it grows while touched, shown by the
// scale of its fill node, and reports full once (Filled) when it is nine tenths of the way; it
// goes on growing to its full size while it is touched. Its Hole counts the reports.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

struct HoleConfig;

class HoleFill : public engine::Component {
 public:
  // This piece is full enough (one per piece, not a channel of the class).
  engine::Channel<> Filled{"HoleFill.Filled"};

  // The scale of the fill node when the piece is full.
  static constexpr float kTargetScale = 0.2f;
  // The share at which a piece reports full.
  static constexpr float kReportedAt = 0.9f;

  // authored
  engine::Transform* fillTransform = nullptr;  // its scale shows the filling

  // operations
  // Lets the piece grow under contact (its hole is clean).
  void MarkAsReady() { _readyToFill = true; }
  // Empties and switches off the piece: the healthy tooth has taken over.
  void Hide();

  // state, for tests and the automation driver
  float CurrentFillAmount() const { return _currentFillAmount; }
  bool IsReadyToFill() const { return _readyToFill; }
  bool HasReported() const { return _removed; }

  // lifecycle and contact
  void Awake() override;
  void Start() override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  const HoleConfig* _config = nullptr;
  engine::Collider* _collider = nullptr;
  float _currentFillAmount = 0;
  bool _removed = false;
  bool _readyToFill = false;
};

}  // namespace game
