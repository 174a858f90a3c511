// A tool's working contact: a small capsule at the tip, switched on only while the tool is
// activated, makes the tool "work" while it overlaps any trigger volume; work stops a tenth of a
// second after the last contact or at once when the finger lifts, and the capsule slowly grows
// meanwhile. The issues detect the capsule themselves; this only decides and announces working.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace engine {
class CapsuleCollider;
class Collider;
}  // namespace engine

namespace game {

struct ToolsSetConfig;
struct ToolsConfig;

class Tool : public engine::Component {
 public:
  // channels
  static inline engine::Channel<bool> Working{"Tool.Working"};

  // How long a single contact keeps the tool working.
  static constexpr float kContactHoldSeconds = 0.1f;

  // ---- Authored
  ToothIssueDefinition fixedIssue = ToothIssueDefinition::None;

  // ---- State
  bool IsWorking() const { return _working; }
  // The contact capsule (the first one in the tool's subtree); nullptr when the tool has none.
  engine::CapsuleCollider* ContactCapsule() const { return _collider; }

  // ---- Lifecycle and contacts
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  const ToolsConfig* Config() const;
  void OnActivated(bool activated);
  void OnContact();
  void StopWorking();

  const ToolsSetConfig* _toolSetConfig = nullptr;
  engine::CapsuleCollider* _collider = nullptr;
  float _workingTimer = 0;
  bool _working = false;
};

}  // namespace game
