// A bracket on one tooth. When its tooth becomes ready for Braces a ghost bracket blinks on it;
// the start of a contact with the inserter's capsule attaches the real bracket at once and fixes
// the tooth's Braces issue. Attached brackets on neighbouring teeth (ids as the teeth template
// numbers them) are joined by two wire pieces, one from each side, aimed at each other. Once the
// cleaning stages are over (or skipped) every braced tooth eases back to its straight pose and
// the wires follow. The inserter's swing is BracesInserterTool.
#pragma once

#include "engine/core/channel.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

struct BracesConfig;
class Tooth;

class Braces : public engine::Component {
 public:
  // channels
  // A bracket was attached to a tooth.
  static inline engine::Channel<> Attached{"Braces.Attached"};
  // Right after Attached, by the tooth just braced, with itself and its tooth's id.
  static inline engine::Channel<Braces&, int> RegisterAsNeighbour{"Braces.RegisterAsNeighbour"};

  // authored
  engine::GameObject* placeholderObject = nullptr;  // the ghost bracket
  engine::GameObject* baseObject = nullptr;         // the attached bracket
  // Wire pieces toward the left and the right neighbour as a top tooth has them; a bottom tooth,
  // turned the other way up, exchanges them when it is created.
  engine::GameObject* leftWireObject = nullptr;
  engine::GameObject* rightWireObject = nullptr;

  // operations
  bool CanBeConnected() const { return _attached; }

  // state, for tests and the automation driver
  bool CanBeCleaned() const { return _canBeCleaned; }
  bool IsStraightening() const { return _fixParentTooth; }
  Braces* LeftNeighbour() const { return _leftNeighbour; }
  Braces* RightNeighbour() const { return _rightNeigbour; }
  engine::Transform* LeftWireTransform() const { return leftWireTransform; }
  engine::Transform* RightWireTransform() const { return rightWireTransform; }
  Tooth* ParentTooth() const { return _parentTooth; }

  // lifecycle and contact
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void OnToothReadyToClean(Tooth& tooth, ToothIssueDefinition issue);
  void OnReqisterAsNeighbour(Braces& braces, int toothId);
  void OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous, int brokenTeethAmount);
  void AdjustWires();
  int ToothId() const;

  const BracesConfig* _config = nullptr;
  engine::Transform* leftWireTransform = nullptr;
  engine::Transform* rightWireTransform = nullptr;
  engine::MeshRenderer* _placeholderMeshRenderer = nullptr;
  Braces* _leftNeighbour = nullptr;
  Braces* _rightNeigbour = nullptr;
  Tooth* _parentTooth = nullptr;
  bool _attached = false;
  bool _canBeCleaned = false;
  bool _fixParentTooth = false;
  float _blinkTimer = 0;
  engine::Color _normalPlaceholderColor{1, 1, 1, 1};
  engine::Color _blinkPlaceholderColor{1, 1, 1, 0};
};

}  // namespace game
