// A player that plays stages by itself through the same Input a finger feeds. The current kind's
// play (kind_play/) tells it where the ready teeth's work lies and how to touch it; it steers the
// shown tool to the nearest target through the tool mover's own drag mapping (lifting and
// regripping when the finger runs out of screen), keeps the finger down while over it, and lifts
// it to let the client calm down when stress runs high. Between stages it taps the real start,
// claim, studio-upgrade and continue buttons with the same finger, closes interstitials through
// their close button and declines the rating prompt. How well it plays is its skill. It reads the
// scene and writes nothing but Input (and, for a hopeless stage, a restart).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/channel.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/automation/issue_targets.h"
#include "game/automation/kind_play/kind_play.h"
#include "game/automation/stage_flow_watch.h"
#include "game/automation/tool_aim.h"
#include "game/base/tooth_issue_definition.h"

namespace game {

class StressController;
class TeethController;
class ToolMover;
class ToolsController;

struct AutoplaySkill {
  // 0..1: 1 aims exactly; less misses each new target by up to (1 - precision) x kMaxAimError.
  float precision = 0.9f;
  // Seconds it takes to act on something new: a waiting stage, a new tooth, the end of a pause.
  float reaction = 0.2f;
  // 0..1: 0 never pauses for stress; more pauses earlier and waits for the client to calm down longer.
  float patience = 0.7f;
  // Whether it watches a rewarded video to claim a stage's reward several times over.
  bool watchesRewardedVideos = false;

  static constexpr float kMaxAimError = 0.15f;  // world units, about two plaque crumbs

  // The shown stress (0..1) at which the finger lifts; above 1 (never) for patience 0.
  float PauseLevel() const;
  // The shown stress the client must have fallen to before work resumes.
  float ResumeLevel() const;
};

enum class StageOutcome { Success, Skipped, Failed };
const char* OutcomeName(StageOutcome outcome);

// What the bot did to one kind of the stage.
struct AutoplayKindCount {
  ToothIssueDefinition kind = ToothIssueDefinition::None;
  int teethFixed = 0;
  int pieces = 0;  // pieces worked off, as the kind's play counts them (0 for a kind it does not play)
};

struct AutoplayStageResult {
  int index = 0;
  StageOutcome outcome = StageOutcome::Failed;
  double seconds = 0;                    // game time from the start to the end of the stage
  float peakStress = 0;                  // highest shown stress, 0..1
  int fragmentsKnockedOff = 0;           // plaque fragments, the final clear-offs included
  std::vector<AutoplayKindCount> kinds;  // the stage's kinds, in cleaning order
};
// "stage 3: success, 41.27 s, peak stress 0.62, 312 fragments knocked off, Plaque 4 teeth 280 crumbs,
// Braces 3 teeth 3 brackets"
std::string FormatStageLine(const AutoplayStageResult& result);

class AutoplayBot : public engine::Component {
 public:
  // ---- Set before its first frame
  int stagesToPlay = 1;
  AutoplaySkill skill;
  std::uint32_t seed = 1;  // for its own aim errors; the game's generator is left alone
  // A stage still running after this much game time is restarted, and counts as failed.
  float giveUpSeconds = 600;
  // Called on every stage it saw to the end, from inside the stage flow's finish.
  engine::Function<void(const AutoplayStageResult&)> onStageFinished;

  // ---- Progress
  const std::vector<AutoplayStageResult>& Results() const { return _results; }
  bool Done() const { return static_cast<int>(_results.size()) >= stagesToPlay; }
  bool IsPausedForStress() const { return _paused; }

  // ---- Lifecycle
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  using Target = KindTarget;
  // A regrip: a still frame, then the lift; the next frame puts the finger down again.
  enum class Regrip { None, Settle, Lift };

  // stage bookkeeping
  void OnStageStarted(int stageId);
  void OnStageFinished(int stageId, bool success, bool skipped);
  // Lists the stage's kinds in _current and starts counting their pieces.
  void CountKinds();
  // Participating teeth that still carry `kind`; needs _teeth.
  int Carriers(ToothIssueDefinition kind) const;
  void OnPhaseChanged(double now);

  // True while an interstitial or the rating prompt is up; after a reaction it closes the first
  // through its close button and declines the second.
  bool CloseSdkScreen();
  // Between stages: taps start, a studio upgrade's claim (or its doubling when it watches videos),
  // the reward claim (when it watches videos) or continue.
  void ActBetweenStages();
  // Puts the finger down on the button when a finger could press it there, between stages and
  // during play alike; whatever runs on the next frame lifts it, and the lift clicks.
  bool TapButton(const char* name);

  // playing
  void Play(double now);
  bool UpdatePause(double now);
  ToolMover* ShownMover() const;
  // Fills _targets; the frames share its room, so steady play takes no new memory.
  void CollectTargets();
  const Target* ChooseTarget(const std::vector<Target>& targets, const engine::Vector3& tip, double now);
  engine::Vector2 AimFor(ToolMover& mover, const Target& target) const;
  void Steer(ToolMover& mover, engine::Vector2 aim, float deltaTime);
  // The tool held by the work itself: the finger sweeps across the steering box and back.
  void Sweep(ToolMover& mover, float deltaTime);
  void NoteArrival(bool near, float deltaTime);
  // The play of the cleaning stage being worked, or nullptr.
  const KindPlay* CurrentPlay() const;

  // the finger
  void Press(engine::Vector2 point);
  void MoveTo(engine::Vector2 point);
  void Lift();

  StageFlowWatch _watch;
  TeethController* _teeth = nullptr;
  ToolsController* _tools = nullptr;
  std::mt19937 _random;

  std::vector<AutoplayStageResult> _results;
  AutoplayStageResult _current;
  bool _recording = false;
  double _stageStartedAt = 0;

  StagePhase _seenPhase = StagePhase::Unknown;
  double _actAt = 0;  // game time before which it does not act on what it just saw
  bool _paused = false;
  float _shownStress = 0;

  Target _target;
  bool _hasTarget = false;
  int _lastToothId = 0;
  engine::Vector2 _aimError{0, 0};  // logical offset of this target's aim
  float _stalledFor = 0;            // seconds the tool has sat on the aim without the target's progress changing
  bool _touchedAfresh = false;      // an Enter target that stalled was lifted off and pressed again
  std::vector<const void*> _unreachable;
  std::vector<Target> _targets;
  std::vector<engine::Subscription> _pieceCounts;  // one per kind of the stage being recorded
  std::vector<int> _carriersAtStart;               // and the teeth that carried it then

  float _sweepDirection = 1;  // +1 toward the box's right side, -1 toward its left
  bool _fingerDown = false;
  engine::Vector2 _finger{0, 0};
  Regrip _regrip = Regrip::None;

  double _adSeenAt = -1;     // real time the open interstitial was first seen; -1 without one
  bool _claimTried = false;  // the finished stage's reward claim was tapped
};

}  // namespace game
