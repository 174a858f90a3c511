/*
 * Works in two phases that share the list of participating teeth. When a face spawns, the old set
 * is destroyed, a new one is built and given its issues, and the kinds present are published. When
 * the stage starts, the lowest kind present is marked ready, and each later fix checks whether
 * that kind is done and the next can begin. Running out of kinds raises AllTeethFixed, which
 * StagesController answers with StageFinished, and that stops the walk here.
 */
#include "game/teeth/teeth_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/client/faces_controller.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth.h"
#include "game/teeth/tooth.h"
#include "game/ui/skip_level_button.h"

namespace game {

namespace {
// Ids below 30 belong to the top jaw.
bool IsTopJawTooth(int toothId) { return toothId < 30; }

// A random placement tests at most this many draws for a tooth of the right jaw.
constexpr int kJawDrawAttempts = 19;
}  // namespace

void TeethController::Awake() {
  _config = &gameObject().runtime().container().Resolve<TeethConfig>();
  _subscriptions += FacesController::FaceSpawned.Subscribe(
      [this](Face& face, const StageConfig& config) { OnFaceSpawned(face, config); });
  _subscriptions += StagesController::StageStarted.Subscribe(
      [this](int stageId, const StageConfig& config) { OnStageStarted(stageId, config); });
  _subscriptions += Tooth::IssueFixed.Subscribe([this](Tooth&, ToothIssueDefinition) { OnIssueFixed(); });
  _subscriptions += SkipLevelButton::SkipLevelRequested.Subscribe([this] { HandleSkipLevel(); });
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool, bool) { _stageRunning = false; });
}

// The watch handlers capture this controller, so they must go before a tooth that outlives it can
// call them.
void TeethController::OnDestroy() { _teethWatch.Clear(); }

void TeethController::WatchTeeth() {
  // The previous set's subscriptions go first, so only the teeth now in the list are watched.
  _teethWatch.Clear();
  for (Tooth* tooth : _teeth)
    _teethWatch += tooth->Destroyed.Subscribe([this](Tooth& gone) { std::erase(_teeth, &gone); });
}

void TeethController::OnFaceSpawned(Face& face, const StageConfig& config) {
  engine::Runtime& runtime = gameObject().runtime();
  if (_spawnedTeeth != nullptr) runtime.Destroy(_spawnedTeeth->gameObject());
  _spawnedTeeth = nullptr;
  // A finish still pending from a stage without issues would otherwise raise AllTeethFixed against
  // the new stage.
  StopCoroutine(_finishWithoutIssues);
  _teeth.clear();
  _possibleToRandomiseTeeth.clear();
  _issuesOnLevel.clear();

  engine::GameObject& copy = runtime.Instantiate(teethPrefab);
  copy.transform().SetPositionAndRotation(transform().Position(), transform().Rotation());
  _spawnedTeeth = copy.GetComponent<Teeth>();

  const std::vector<int>& disabled = _config->pyxDisabledTeeth;
  for (Tooth* tooth : copy.GetComponentsInChildren<Tooth>(true)) {
    if (std::find(disabled.begin(), disabled.end(), tooth->toothId) != disabled.end()) {
      // Shaped and shown like the others, but never part of the issue system.
      tooth->SetUp(*_config, config.teethDistortion);
    } else {
      _teeth.push_back(tooth);
    }
  }
  WatchTeeth();
  // Starts as the ids of all participating teeth; both placement steps take out the ones they use.
  for (const Tooth* tooth : _teeth) _possibleToRandomiseTeeth.push_back(tooth->toothId);

  // Fixed issues go first, so random ones draw only from the teeth left over. Teeth still free
  // after both are set up in the loop below, without an issue.
  PlaceFixedIssues(config);
  PlaceRandomIssues(config);
  for (Tooth* tooth : _teeth)
    if (std::find(_possibleToRandomiseTeeth.begin(), _possibleToRandomiseTeeth.end(), tooth->toothId) !=
        _possibleToRandomiseTeeth.end())
      tooth->SetUp(*_config, config.teethDistortion);

  for (int value = ToInt(ToothIssueDefinition::Plaque); value <= ToInt(kLastToothIssue); ++value)
    if (AnyToothCarries(ToIssue(value))) _issuesOnLevel.push_back(ToIssue(value));
  for (Tooth* tooth : _teeth) tooth->WarmUp();

  // StageProgressReporter counts the issues on the participating teeth during this raise, so
  // placement has to be complete by now.
  DefinedLevelIssues.Raise(_issuesOnLevel);
  // Mounting moves the quadrants out from under the copy, so it has to follow the search of the
  // copy's children above.
  if (_spawnedTeeth != nullptr) _spawnedTeeth->SetUp(face);
  _possibleToRandomiseTeeth.clear();
}

// An entry of kind None counts too: it takes its tooth out of the random draw, which reserves that
// tooth.
void TeethController::PlaceFixedIssues(const StageConfig& config) {
  // By ascending kind, so a tooth with several entries receives them in that order.
  for (int value = ToInt(ToothIssueDefinition::None); value <= ToInt(kLastToothIssue); ++value) {
    for (const ToothIssue& entry : config.teethIssues) {
      if (ToInt(entry.issue) != value) continue;
      Tooth* tooth = FindTooth(entry.id);
      if (tooth == nullptr) continue;  // no participating tooth has that id
      tooth->SetUp(*_config, config.teethDistortion);
      tooth->AddIssue(entry.issue, entry.args);
      // A second entry for the same tooth finds its id already gone, and the erase then does
      // nothing.
      std::erase(_possibleToRandomiseTeeth, entry.id);
    }
  }
}

void TeethController::PlaceRandomIssues(const StageConfig& c) {
  struct Pass {
    ToothIssueDefinition issue;
    bool top;
    int min, max;
  };
  using enum ToothIssueDefinition;
  // The order matters: all passes draw from one list of free teeth, so an earlier pass can leave
  // too few for a later one.
  const Pass passes[] = {
      {Plaque, true, c.topPlagueMin, c.topPlagueMax},
      {Caries, true, c.topCariesMin, c.topCariesMax},
      {Decay, true, c.topDecayedMin, c.topDecayedMax},
      {GoldenGrill, true, c.topGoldenGrillsMin, c.topGoldenGrillsdMax},
      {Plaque, false, c.botPlagueMin, c.botPlagueMax},
      {Caries, false, c.botCariesMin, c.botCariesMax},
      {Decay, false, c.botDecayedMin, c.botDecayedMax},
      {GoldenGrill, false, c.botGoldenGrillsMin, c.botGoldenGrillsdMax},
  };
  for (const Pass& pass : passes) {
    // Drawn just before its pass; reversed bounds draw the other way, as the generator does.
    const int amount = engine::Random::Range(pass.min, pass.max);
    // The upper bound is not drawn, as the index draw in SpawnRandomTeeth relies on: bounds 1 and
    // 3 give 1 or 2 teeth.
    SpawnRandomTeeth(amount, pass.issue, pass.top, c.teethDistortion);
  }
}

// Draws from the free teeth of both jaws and rejects the wrong one, so fewer than the amount may
// be placed. With ten free teeth and only one in the right jaw, all 19 draws miss about 14 times
// in 100.
void TeethController::SpawnRandomTeeth(int amount, ToothIssueDefinition issue, bool top, float distortion) {
  for (int placed = 0; placed < amount && !_possibleToRandomiseTeeth.empty(); ++placed) {
    int index = -1;
    for (int draw = 0; draw < kJawDrawAttempts && index < 0; ++draw) {
      const int candidate = engine::Random::Range(0, static_cast<int>(_possibleToRandomiseTeeth.size()));
      if (IsTopJawTooth(_possibleToRandomiseTeeth[static_cast<std::size_t>(candidate)]) == top) index = candidate;
    }
    // Draws that keep hitting the other jaw drop the rest of the count.
    if (index < 0) return;
    const auto at = _possibleToRandomiseTeeth.begin() + index;
    Tooth* tooth = FindTooth(*at);
    tooth->SetUp(*_config, distortion);
    tooth->AddIssue(issue, "");
    // Erased last, since the iterator is read above; a tooth thus gets at most one random issue.
    _possibleToRandomiseTeeth.erase(at);
  }
}

void TeethController::OnStageStarted(int /*stageId*/, const StageConfig& /*config*/) {
  _stageRunning = true;
  DefineStartingCleaningStage();
  const int count = MarkReady(_currentCleaningStage);
  // With no issue on any tooth this announces None, None and 0, and the finish follows from the
  // coroutine below.
  CleaningStageChanged.Raise(_currentCleaningStage, _previousCleaningStage, count);
  // Moved on only after the raise, so listeners still receive the kind that came before.
  _previousCleaningStage = _currentCleaningStage;
  if (_currentCleaningStage == ToothIssueDefinition::None)
    _finishWithoutIssues = StartCoroutine(FinishStageWithoutIssues());
}

engine::Routine TeethController::FinishStageWithoutIssues() {
  engine::Log::Warning("TeethController::OnStageStarted:: no tooth carries an issue; the stage ends as fixed");
  // Not inside the start's own raise: everyone hears the start before the finish.
  co_await engine::NextFrame{};
  // StagesController treats this as an ordinary success and moves the index on. If the stage was
  // resolved during the frame waited, it ignores the call.
  AllTeethFixed.Raise();
}

void TeethController::DefineStartingCleaningStage() {
  _previousCleaningStage = ToothIssueDefinition::None;
  _currentCleaningStage = ToothIssueDefinition::None;
  for (int value = ToInt(ToothIssueDefinition::Plaque); value <= ToInt(kLastToothIssue); ++value) {
    if (AnyToothCarries(ToIssue(value))) {
      _currentCleaningStage = ToIssue(value);
      return;
    }
  }
}

void TeethController::OnIssueFixed() {
  // The None check also covers a skip whose StageFinished has not arrived yet: going on from None
  // would step to the first kind and start the walk again.
  if (!_stageRunning || _currentCleaningStage == ToothIssueDefinition::None) return;
  CheckAndChangeCleaningStage();
}

// Moves past every finished kind in one call. With kinds 1 and 3 present, the last fix of kind 1
// steps to 2, marks no tooth, loops, steps to 3 and announces 3 with 1 as the previous kind. The
// last fix of kind 3 then runs on to None and ends the stage.
void TeethController::CheckAndChangeCleaningStage() {
  while (true) {
    const bool stageGoesOn = std::any_of(_teeth.begin(), _teeth.end(), [this](const Tooth* tooth) {
      return tooth->IsReadyToClean() && tooth->CheckIfAffectedByIssue(_currentCleaningStage);
    });
    if (stageGoesOn) return;

    // The remainder wraps the last kind round to None, which is the walk's end mark.
    _currentCleaningStage = ToIssue((ToInt(_currentCleaningStage) + 1) % kToothIssueKindCount);
    if (_currentCleaningStage == ToothIssueDefinition::None) {
      // Announced before AllTeethFixed, so listeners hear that cleaning is over before the stage
      // finishes.
      CleaningStageChanged.Raise(ToothIssueDefinition::None, _previousCleaningStage, 0);
      AllTeethFixed.Raise();
      _previousCleaningStage = ToothIssueDefinition::None;
      return;
    }
    // Kinds no tooth carries are passed over without an announcement.
    const int count = MarkReady(_currentCleaningStage);
    if (count > 0) {
      CleaningStageChanged.Raise(_currentCleaningStage, _previousCleaningStage, count);
      _previousCleaningStage = _currentCleaningStage;
      return;
    }
  }
}

// AllTeethFixed is not raised here, because StagesController hears the same skip request and
// finishes the stage itself, marked as skipped. The previous kind is left as it is; the next start
// resets it.
void TeethController::HandleSkipLevel() {
  _currentCleaningStage = ToothIssueDefinition::None;
  CleaningStageChanged.Raise(ToothIssueDefinition::None, _previousCleaningStage, 0);
}

int TeethController::MarkReady(ToothIssueDefinition issue) {
  // None is never worked: a tooth reserved with it is never ready.
  if (issue == ToothIssueDefinition::None) return 0;
  int count = 0;
  for (Tooth* tooth : _teeth) {
    if (!tooth->CheckIfAffectedByIssue(issue)) continue;
    tooth->MarkIssueAsReadyToClean(issue);
    // Counts teeth, not issues: a tooth carrying several kinds adds one for the kind asked about.
    ++count;
  }
  return count;
}

bool TeethController::AnyToothCarries(ToothIssueDefinition issue) const {
  return std::any_of(_teeth.begin(), _teeth.end(),
                     [issue](const Tooth* tooth) { return tooth->CheckIfAffectedByIssue(issue); });
}

// Disabled teeth never enter the list, so their ids give null just as unknown ids do.
Tooth* TeethController::FindTooth(int toothId) const {
  const auto found =
      std::find_if(_teeth.begin(), _teeth.end(), [toothId](const Tooth* tooth) { return tooth->toothId == toothId; });
  return found == _teeth.end() ? nullptr : *found;
}

}  // namespace game
