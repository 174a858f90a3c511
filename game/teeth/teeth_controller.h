// The heart of a stage: builds a fresh set of teeth for each client's face, places the stage's
// fixed and random issues, distorts the teeth, publishes the kinds present, then walks the
// cleaning stages one kind at a time until every tooth is fixed. Issue mechanics live elsewhere.
#pragma once

#include <string>
#include <vector>

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "engine/scene/coroutine.h"
#include "game/base/tooth_issue_definition.h"
#include "game/config/stage_config.h"
#include "game/config/teeth_config.h"

namespace game {

class Face;
class Teeth;
class Tooth;

class TeethController : public engine::Component {
 public:
  // ---- Channels
  // The kinds present this stage, ascending, each once; lent for the call only.
  static inline engine::Channel<const std::vector<ToothIssueDefinition>&> DefinedLevelIssues{
      "TeethController.DefinedLevelIssues"};
  // current, previous, count of teeth now ready
  static inline engine::Channel<ToothIssueDefinition, ToothIssueDefinition, int> CleaningStageChanged{
      "TeethController.CleaningStageChanged"};
  static inline engine::Channel<> AllTeethFixed{"TeethController.AllTeethFixed"};

  // ---- Authored
  std::string teethPrefab = "Teeth";

  // ---- Lifecycle
  void Awake() override;
  void OnDestroy() override;

  // ---- Handlers
  void OnFaceSpawned(Face& face, const StageConfig& config);
  void OnStageStarted(int stageId, const StageConfig& config);
  // Moves the cleaning stages on, but only while a stage is being worked: a fix that comes after
  // the stage ended (a brace attached after a skip, say) must not start the walk again.
  void OnIssueFixed();
  void HandleSkipLevel();

  // ---- State, for tests and the automation driver
  const std::vector<Tooth*>& ParticipatingTeeth() const { return _teeth; }
  const std::vector<ToothIssueDefinition>& IssuesOnLevel() const { return _issuesOnLevel; }
  ToothIssueDefinition CurrentCleaningStage() const { return _currentCleaningStage; }
  Teeth* SpawnedTeeth() const { return _spawnedTeeth; }

 private:
  // Drops a participating tooth the moment it is destroyed, whatever destroyed it (its face going
  // without a new one to build on, say), so no list keeps a tooth that is gone.
  void WatchTeeth();
  void PlaceFixedIssues(const StageConfig& config);
  void PlaceRandomIssues(const StageConfig& config);
  // Gives up to `amount` free teeth of one jaw the issue; see the jaw rule inside.
  void SpawnRandomTeeth(int amount, ToothIssueDefinition issue, bool top, float distortion);
  void DefineStartingCleaningStage();
  // A stage that came with no issue at all (every listed tooth disabled, say) ends as fixed one
  // frame after its start, so it never waits for work that cannot come.
  engine::Routine FinishStageWithoutIssues();
  void CheckAndChangeCleaningStage();
  // Marks every tooth carrying `issue` ready and returns how many there are.
  int MarkReady(ToothIssueDefinition issue);
  bool AnyToothCarries(ToothIssueDefinition issue) const;
  Tooth* FindTooth(int toothId) const;

  const TeethConfig* _config = nullptr;
  Teeth* _spawnedTeeth = nullptr;
  std::vector<Tooth*> _teeth;
  engine::Subscriptions _teethWatch;  // each participating tooth's Destroyed
  std::vector<int> _possibleToRandomiseTeeth;
  std::vector<ToothIssueDefinition> _issuesOnLevel;
  ToothIssueDefinition _previousCleaningStage = ToothIssueDefinition::None;
  ToothIssueDefinition _currentCleaningStage = ToothIssueDefinition::None;
  engine::CoroutineId _finishWithoutIssues = 0;
  bool _stageRunning = false;  // from StageStarted to StageFinished
};

}  // namespace game
