// The client's stress: rises while a tool works (at the stage's rate), waits a moment after the
// work stops, then falls; at its limit the stage fails. Some cleaning stages cause no stress, and
// while a decayed tooth is pulled the finger alone stresses. It shows nothing itself: the widgets
// and the jaw listen to LevelChanged.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace game {

struct StressConfig;
struct StageConfig;

class StressController : public engine::Component {
 public:
  // channels
  // The level clamped to 0..1: every frame, and 0 at every stage request and stage end.
  static inline engine::Channel<float> LevelChanged{"StressController.LevelChanged"};
  // On the frame the level reaches the limit; the level restarts from 0.
  static inline engine::Channel<> LimitReached{"StressController.LimitReached"};

  // state, for the automation driver and tests
  float CurrentStressLevel() const { return _currentStressLevel; }

  // lifecycle
  void Awake() override;
  void Update() override;

 private:
  void OnRequestStageSpawn(int stageId, const StageConfig& config);
  void OnStageFinished(int stageId, bool success, bool skipped);
  void OnToolWorking(bool working);
  void OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous, int count);
  void OnDeadToothRemovingStarted() { _deadToothOverriden = true; }
  void OnDeadToothRemoved() { _deadToothOverriden = false; }

  void ResetLevel();
  void RaiseLevel(float seconds);
  void Relax(float seconds);

  const StressConfig* _config = nullptr;
  float _currentStressLevel = 0;
  float _currentStressMultipler = 0;  // the stage's stress
  float _decreaseWaitTime = 0;        // seconds left before the level may fall
  bool _isStressing = false;          // a tool works (during an extraction: the finger is down)
  bool _canStress = false;            // the current cleaning stage may raise stress
  bool _deadToothOverriden = false;   // a decayed tooth is being pulled out
  bool _toolWorking = false;          // as the last Tool.Working left it
};

}  // namespace game
