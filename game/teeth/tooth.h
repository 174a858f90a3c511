// One tooth: the issues placed on it this stage, the views it switches between as they come and
// go, and the one place where issue mechanics report an issue done. It keeps its undistorted
// pose so mechanics can straighten it. It does not decide the cleaning order (TeethController).
#pragma once

#include <string>
#include <vector>

#include "engine/core/channel.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct TeethConfig;

class Tooth : public engine::Component {
 public:
  // ---- Channels
  static inline engine::Channel<Tooth&, ToothIssueDefinition> ReadyToClean{"Tooth.ReadyToClean"};
  static inline engine::Channel<Tooth&, ToothIssueDefinition> IssueFixed{"Tooth.IssueFixed"};
  static inline engine::Channel<Tooth&> ToothFixed{"Tooth.ToothFixed"};
  // This tooth only: raised when it is destroyed (with its face, its teeth copy or alone), so
  // whoever keeps it in a list can drop it.
  engine::Channel<Tooth&> Destroyed{"Tooth.Destroyed"};

  // ---- Authored
  int toothId = 0;
  // Views by issue value: entry 0 the healthy tooth, entry k the view of issue k. May be shorter
  // than nine; a missing or null entry means the kind has no view.
  std::vector<engine::GameObject*> issueObjects;

  // ---- Stage build
  // Applies the stage's random displacement, turn and scale once; later calls do nothing.
  void SetUp(const TeethConfig& config, float distortionAmount);
  // Adds an open issue; the tooth's first issue shows its view.
  void AddIssue(ToothIssueDefinition issue, const std::string& args);
  // Swaps the healthy view for the views of the issues that replace the whole tooth.
  void WarmUp();

  // ---- Questions
  bool CheckIfAffectedByIssue(ToothIssueDefinition issue) const;
  // The argument of the first open issue of that kind, or the empty string.
  std::string GetArgsForIssue(ToothIssueDefinition issue) const;
  bool IsReadyToClean() const { return _readyToClean; }
  bool IsFixed() const { return _fixed; }
  bool IsSetUp() const { return _isSetUp; }
  const std::vector<ToothIssueDefinition>& CurrentIssues() const { return _currentIssues; }

  // ---- Cleaning
  // Makes the tooth workable for `issue` and announces it on ReadyToClean.
  void MarkIssueAsReadyToClean(ToothIssueDefinition issue);
  // Removes the first open `issue` (IssueFixed), then, once nothing is open, ToothFixed once.
  void MarkIssueAsFixed(ToothIssueDefinition issue);

  // ---- Views and pose
  void RequestHealthToothView();
  engine::GameObject* GetHealthToothObject() const;
  // Eases back toward the undistorted pose by frame time x speed; call every frame.
  void RepairPositionAndRotation(float speed);
  void RepairPositionAndRotationInstant();

  // ---- Lifecycle
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::GameObject* View(ToothIssueDefinition issue) const;
  void SetViewActive(ToothIssueDefinition issue, bool active) const;

  engine::Transform* _transformCached = nullptr;
  std::vector<ToothIssueDefinition> _currentIssues;
  std::vector<std::string> _currentIssueArgs;
  engine::Vector3 _startingPosition{0, 0, 0};
  engine::Quaternion _startingRotation{1, 0, 0, 0};
  bool _isSetUp = false;
  bool _fixed = false;
  bool _readyToClean = false;
  ToothIssueDefinition _previouslyFixedIssue = ToothIssueDefinition::None;
};

// A tooth reads as its id in channel traces.
std::string TraceValue(const Tooth& tooth);

}  // namespace game
