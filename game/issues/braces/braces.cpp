/*
 * Carries one bracket from armed to attached to wired. Tooth::ReadyToClean arms it, the next
 * contact attaches it, and the RegisterAsNeighbour broadcast then lets the other brackets link to
 * it and aim their wires. Update blinks the ghost while armed and, once the cleaning stage becomes
 * None, eases the tooth back. The channels are static, so each bracket hears the events of the
 * others and has to pick out its own.
 */
#include "game/issues/braces/braces.h"

#include <cmath>
#include <utility>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/config/braces_config.h"
#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"

namespace game {

namespace {
// Ids of 30 and above are bottom-jaw teeth.
constexpr int kFirstBottomId = 30;

void Hide(engine::GameObject* object) {
  if (object != nullptr) object->SetActive(false);
}
}  // namespace

void Braces::Awake() {
  _config = &gameObject().runtime().container().Resolve<BracesConfig>();
  // Must be found before the jaw test below, because ToothId() answers 0 without a parent tooth
  // and a bottom tooth would then keep its wires unswapped.
  _parentTooth = gameObject().GetComponentInParent<Tooth>();
  if (placeholderObject != nullptr)
    _placeholderMeshRenderer = placeholderObject->GetComponentInChildren<engine::MeshRenderer>(true);
  if (_placeholderMeshRenderer != nullptr) {
    _normalPlaceholderColor = _placeholderMeshRenderer->GetMaterial()->color();
    _blinkPlaceholderColor = _normalPlaceholderColor;
    _blinkPlaceholderColor.a = 0;
  }
  Hide(placeholderObject);
  Hide(baseObject);
  Hide(leftWireObject);
  Hide(rightWireObject);
  // The swap comes before the transforms are taken, so each transform stays paired with the wire
  // object of the same side.
  if (ToothId() >= kFirstBottomId) std::swap(leftWireObject, rightWireObject);
  if (leftWireObject != nullptr) leftWireTransform = &leftWireObject->transform();
  if (rightWireObject != nullptr) rightWireTransform = &rightWireObject->transform();

  _subscriptions += Tooth::ReadyToClean.Subscribe(
      [this](Tooth& tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); });
  _subscriptions +=
      RegisterAsNeighbour.Subscribe([this](Braces& braces, int toothId) { OnReqisterAsNeighbour(braces, toothId); });
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](ToothIssueDefinition current, ToothIssueDefinition previous, int count) {
        OnCleaningStageChanged(current, previous, count);
      });
}

int Braces::ToothId() const { return _parentTooth != nullptr ? _parentTooth->toothId : 0; }

void Braces::OnToothReadyToClean(Tooth& tooth, ToothIssueDefinition issue) {
  if (issue != ToothIssueDefinition::Braces || &tooth != _parentTooth ||
      !tooth.CheckIfAffectedByIssue(ToothIssueDefinition::Braces))
    return;
  _canBeCleaned = true;
  if (placeholderObject != nullptr) placeholderObject->SetActive(true);
}

void Braces::Update() {
  if (_fixParentTooth && _parentTooth != nullptr) {
    _parentTooth->RepairPositionAndRotation(_config->lerpBackSpeed);
    // The tooth has just moved, so the wires are aimed again each frame or they would point past
    // their neighbours.
    AdjustWires();
  }
  if (_canBeCleaned && _placeholderMeshRenderer != nullptr) {
    _blinkTimer += engine::Time::DeltaTime() * _config->blinkingFrequency;
    // Maps the sine from -1..1 to a blend of 0..1: a timer of 0 gives 0.5, half faded, and a
    // quarter wave later the ghost is fully transparent.
    _placeholderMeshRenderer->GetMaterial()->SetColor(
        engine::Lerp(_normalPlaceholderColor, _blinkPlaceholderColor, std::sin(_blinkTimer) * 0.5f + 0.5f));
  }
}

void Braces::OnTriggerEnter(engine::Collider& /*other*/) {
  if (!_canBeCleaned) return;
  // Set before the broadcast, because listeners test CanBeConnected() and this bracket's own
  // handler runs AdjustWires, which does nothing while unattached. Clearing _canBeCleaned makes
  // later contacts return early.
  _attached = true;
  _canBeCleaned = false;
  Attached.Raise();
  RegisterAsNeighbour.Raise(*this, ToothId());
  if (_parentTooth != nullptr) _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::Braces);
  Hide(placeholderObject);
  if (baseObject != nullptr) baseObject->SetActive(true);
}

// Brackets not yet attached store the neighbour too, so one attached later already knows whom to
// join. Its own broadcast matches no case here but still draws its wires. For example, tooth 12
// takes 13 as left and 11 as right, while tooth 22 takes 23 as right and 21 as left.
void Braces::OnReqisterAsNeighbour(Braces& braces, int y) {
  const int x = ToothId();
  // Half-jaws 1 and 4 lie on the player's left, 2 and 3 on the right; the two middle teeth of a
  // jaw are neighbours across its middle, and teeth of different jaws never are.
  if (y == 11 && x == 21) {
    _leftNeighbour = &braces;
  } else if (y == 21 && x == 11) {
    _rightNeigbour = &braces;
  } else if (y == 31 && x == 41) {
    _rightNeigbour = &braces;
  } else if (y == 41 && x == 31) {
    _leftNeighbour = &braces;
  } else if (x <= 20 || x >= 40) {
    if (y == x + 1) _leftNeighbour = &braces;
    if (x == y + 1) _rightNeigbour = &braces;
  } else {
    if (y == x + 1) _rightNeigbour = &braces;
    if (x == y + 1) _leftNeighbour = &braces;
  }
  AdjustWires();
}

// Each bracket shows and aims only its own pieces, its right one at the neighbour's left one and
// the reverse, so a full joint needs both sides to run this.
void Braces::AdjustWires() {
  if (!_attached) return;
  if (_rightNeigbour != nullptr && _rightNeigbour->CanBeConnected() && rightWireObject != nullptr &&
      _rightNeigbour->leftWireTransform != nullptr) {
    rightWireObject->SetActive(true);
    rightWireTransform->LookAt(_rightNeigbour->leftWireTransform->Position());
  }
  if (_leftNeighbour != nullptr && _leftNeighbour->CanBeConnected() && leftWireObject != nullptr &&
      _leftNeighbour->rightWireTransform != nullptr) {
    leftWireObject->SetActive(true);
    leftWireTransform->LookAt(_leftNeighbour->rightWireTransform->Position());
  }
}

void Braces::OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition /*previous*/,
                                    int /*brokenTeethAmount*/) {
  if (current == ToothIssueDefinition::None) _fixParentTooth = true;
}

}  // namespace game
