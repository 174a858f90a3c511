#include "game/automation/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/automation/screen_taps.h"
#include "game/client/stress_controller.h"
#include "game/config/tools_config.h"
#include "game/issues/plaque/decay_fragment.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"
#include "game/tools/tool_mover.h"
#include "game/tools/tools_controller.h"
#include "game/ui/restart_button.h"

namespace game {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {
// A beat between screens: how long after a stage is built or ends the bot moves it on.
constexpr double kMenuSeconds = 0.5;
// How fast the bot's hand drags, in screen heights per second.
constexpr float kHandSpeed = 1.5f;
// How far from the edge bands and the top strip the finger stays, as a share of the screen width.
constexpr float kFingerMargin = 0.03f;
// On target: closer than this in yaw (degrees) and height.
constexpr float kArrivedYaw = 0.25f;
constexpr float kArrivedHeight = 0.005f;
// Close enough for a target without progress to count as stalled: a breathing jaw keeps the tool a
// step behind its aim, so it may never sit exactly on it.
constexpr float kNearYaw = 1.0f;
constexpr float kNearHeight = 0.03f;
// The SDK's interstitial overlay, by name.
constexpr const char* kInterstitialOverlay = "SdkOverlay_interstitial";
constexpr const char* kRatingOverlay = "SdkOverlay_rating";

Vector2 ScreenSize() {
  return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

Vector3 TipOf(ToolMover& mover) {
  return mover.toolTeethPivot != nullptr ? mover.toolTeethPivot->Position() : mover.transform().Position();
}
}  // namespace

// ---- Skill and results

float AutoplaySkill::PauseLevel() const { return patience > 0 ? 1 - 0.6f * patience : 2.0f; }

float AutoplaySkill::ResumeLevel() const { return PauseLevel() * (1 - patience); }

const char* OutcomeName(StageOutcome outcome) {
  switch (outcome) {
    case StageOutcome::Success:
      return "success";
    case StageOutcome::Skipped:
      return "skipped";
    case StageOutcome::Failed:
      break;
  }
  return "failed";
}

std::string FormatStageLine(const AutoplayStageResult& result) {
  char line[160];
  std::snprintf(line, sizeof(line), "stage %d: %s, %.2f s, peak stress %.2f, %d fragments knocked off", result.index,
                OutcomeName(result.outcome), result.seconds, static_cast<double>(result.peakStress),
                result.fragmentsKnockedOff);
  std::string text = line;
  for (const AutoplayKindCount& kind : result.kinds) {
    const KindPlay* play = KindPlayFor(kind.kind);
    std::snprintf(line, sizeof(line), ", %s %d %s", IssueName(kind.kind), kind.teethFixed,
                  kind.teethFixed == 1 ? "tooth" : "teeth");
    text += line;
    if (play != nullptr) text += " " + std::to_string(kind.pieces) + " " + play->PieceName();
  }
  return text;
}

// ---- Lifecycle

void AutoplayBot::Awake() {
  // The bot's finger is the only one: one a script left down is lifted first.
  if (Input::FingerHeld()) Input::ReleaseFinger();
  _subscriptions +=
      StagesController::StageStarted.Subscribe([this](int stageId, const StageConfig&) { OnStageStarted(stageId); });
  _subscriptions += StagesController::StageFinished.Subscribe(
      [this](int stageId, bool success, bool skipped) { OnStageFinished(stageId, success, skipped); });
  _subscriptions += StressController::LevelChanged.Subscribe([this](float level) {
    _shownStress = level;
    if (_recording) _current.peakStress = std::max(_current.peakStress, level);
  });
  _subscriptions += DecayFragment::Removed.Subscribe([this] {
    if (_recording) ++_current.fragmentsKnockedOff;
  });
  _watch.SeedFrom(gameObject().runtime());
  if (_watch.Phase() == StagePhase::Started) OnStageStarted(_watch.StageIndex());
}

void AutoplayBot::Start() { _random.seed(seed); }

void AutoplayBot::OnDestroy() { Lift(); }

void AutoplayBot::OnStageStarted(int stageId) {
  _current = AutoplayStageResult{};
  _current.index = stageId;
  _recording = true;
  _stageStartedAt = engine::Time::SinceStart();
  CountKinds();
}

void AutoplayBot::CountKinds() {
  _pieceCounts.clear();
  if (_teeth == nullptr) _teeth = gameObject().runtime().FindObjectOfType<TeethController>();
  if (_teeth == nullptr) return;
  // Filled once, before any count is handed out: the counters point into this list.
  _current.kinds.reserve(_teeth->IssuesOnLevel().size());
  _carriersAtStart.clear();
  for (const ToothIssueDefinition kind : _teeth->IssuesOnLevel()) {
    _current.kinds.push_back({kind});
    _carriersAtStart.push_back(Carriers(kind));
  }
  for (AutoplayKindCount& count : _current.kinds)
    if (const KindPlay* play = KindPlayFor(count.kind)) _pieceCounts.push_back(play->CountPieces(count.pieces));
}

int AutoplayBot::Carriers(ToothIssueDefinition kind) const {
  const std::vector<Tooth*>& teeth = _teeth->ParticipatingTeeth();
  return static_cast<int>(std::count_if(teeth.begin(), teeth.end(),
                                        [kind](const Tooth* tooth) { return tooth->CheckIfAffectedByIssue(kind); }));
}

void AutoplayBot::OnStageFinished(int stageId, bool success, bool skipped) {
  if (!_recording) return;
  _recording = false;
  _pieceCounts.clear();
  // The carriers gone since the start: the last fix ends the stage before any listener after the
  // teeth controller hears of it.
  for (std::size_t i = 0; i < _current.kinds.size() && _teeth != nullptr; ++i)
    _current.kinds[i].teethFixed = _carriersAtStart[i] - Carriers(_current.kinds[i].kind);
  _current.index = stageId;
  _current.outcome = !success ? StageOutcome::Failed : (skipped ? StageOutcome::Skipped : StageOutcome::Success);
  _current.seconds = engine::Time::SinceStart() - _stageStartedAt;
  _results.push_back(_current);
  if (onStageFinished) onStageFinished(_current);
}

void AutoplayBot::OnPhaseChanged(double now) {
  _seenPhase = _watch.Phase();
  _actAt = now + kMenuSeconds + skill.reaction;
  _paused = false;
  _hasTarget = false;
  _lastToothId = 0;
  _regrip = Regrip::None;
  if (_seenPhase == StagePhase::Requested) _unreachable.clear();
}

void AutoplayBot::LateUpdate() {
  engine::Runtime& runtime = gameObject().runtime();
  if (_teeth == nullptr) _teeth = runtime.FindObjectOfType<TeethController>();
  if (_tools == nullptr) _tools = runtime.FindObjectOfType<ToolsController>();
  if (CloseSdkScreen()) return;
  const double now = engine::Time::SinceStart();
  if (_watch.Phase() != _seenPhase) OnPhaseChanged(now);
  if (Done()) {
    Lift();
    return;
  }
  if (_watch.Phase() == StagePhase::Started) {
    Play(now);
    return;
  }
  Lift();
  if (now >= _actAt) {
    _actAt = now + kMenuSeconds;
    ActBetweenStages();
  }
}

void AutoplayBot::ActBetweenStages() {
  // A studio upgrade comes first: its window covers the menu and the stage's card.
  if (skill.watchesRewardedVideos && TapButton(kUpgradeDoubleButton)) return;
  if (TapButton(kUpgradeClaimButton)) return;
  switch (_watch.Phase()) {
    case StagePhase::Requested:
      _claimTried = false;
      TapButton(kStartButton);
      return;
    case StagePhase::Finished:
      if (skill.watchesRewardedVideos && !_claimTried && TapButton(kClaimButton)) {
        _claimTried = true;
        return;
      }
      TapButton(kContinueButton);
      return;
    case StagePhase::Unknown:
      // Joined in the middle of a run, between stages: no screen tells where the flow is.
      _watch.Advance();
      return;
    case StagePhase::Started:
      return;
  }
}

bool AutoplayBot::TapButton(const char* name) {
  const std::optional<Vector2> point = TappablePoint(gameObject().runtime(), name);
  if (point) Press(*point);
  return point.has_value();
}

// ---- Ads

bool AutoplayBot::CloseSdkScreen() {
  // An SDK screen withholds the finger while it is up: without one there is nothing to look for,
  // and ordinary play neither walks the scene nor builds a name.
  const engine::Runtime& runtime = gameObject().runtime();
  const bool withheld = engine::Input::FingerWithheld();
  const bool interstitial = withheld && runtime.Find(kInterstitialOverlay) != nullptr;
  const bool rating = withheld && !interstitial && runtime.Find(kRatingOverlay) != nullptr;
  if (!interstitial && !rating) {
    _adSeenAt = -1;
    return false;
  }
  Lift();
  // The game is frozen under the screen: only real time goes on.
  const double now = engine::Time::RealTime();
  if (_adSeenAt < 0) _adSeenAt = now;
  if (now < _adSeenAt + skill.reaction) return true;
  // One tap, then a reaction's wait: the screen goes at the end of the frame that clicked it, and a
  // second press there would land on whatever lies under it (the restart button under the cross).
  if (TapButton(interstitial ? kAdCloseButton : kRatingDeclineButton)) _adSeenAt = now;
  return true;
}

// ---- Playing

void AutoplayBot::Play(double now) {
  if (_recording && now - _stageStartedAt > giveUpSeconds) {
    Lift();
    RestartButton::RestartRequested.Raise();
    return;
  }
  ToolMover* mover = ShownMover();
  const KindPlay* play = CurrentPlay();
  if (mover != nullptr && !mover->CanMove() && _hasTarget && play != nullptr && play->DragsWhileToolHeld()) {
    Sweep(*mover, engine::Time::DeltaTime());
    return;
  }
  // While the tools swap or are locked the finger simply stays as it is.
  if (mover == nullptr || !mover->CanMove() || mover->GetCurrentConfig() == nullptr) return;
  if (UpdatePause(now)) {
    Lift();
    return;
  }
  CollectTargets();
  const Target* target = ChooseTarget(_targets, TipOf(*mover), now);
  if (target == nullptr && play != nullptr && play->FinishButton() != nullptr) {
    // The finger that steered, or that pressed the button a frame ago, comes off before a press.
    if (_fingerDown)
      Lift();
    else if (now >= _actAt && TapButton(play->FinishButton()))
      _actAt = now + kMenuSeconds;  // the screen takes a moment to answer the tap
    return;
  }
  if (target == nullptr || now < _actAt) return;
  Steer(*mover, AimFor(*mover, *target), engine::Time::DeltaTime());
}

void AutoplayBot::Sweep(ToolMover& mover, float deltaTime) {
  const Vector2 screen = ScreenSize();
  const FingerBox box = SteeringBox(screen, mover.CurrentDragTuning(), kFingerMargin * screen.x);
  const float y = box.Center().y;
  if (!_fingerDown) {
    Press({box.min.x, y});
    _sweepDirection = 1;
    return;
  }
  float x = _finger.x + _sweepDirection * kHandSpeed * screen.y * deltaTime;
  if (x >= box.max.x || x <= box.min.x) {
    x = std::clamp(x, box.min.x, box.max.x);
    _sweepDirection = -_sweepDirection;
  }
  MoveTo({x, y});
}

bool AutoplayBot::UpdatePause(double now) {
  if (!_paused && _shownStress >= skill.PauseLevel()) {
    _paused = true;
  } else if (_paused && _shownStress <= skill.ResumeLevel()) {
    _paused = false;
    _actAt = now + skill.reaction;
  }
  return _paused;
}

ToolMover* AutoplayBot::ShownMover() const {
  if (_tools == nullptr || _tools->IsSwapping()) return nullptr;
  const auto slot = static_cast<std::size_t>(ToInt(_tools->CurrentTool()));
  if (slot == 0 || slot >= _tools->toolObjects.size() || _tools->toolObjects[slot] == nullptr) return nullptr;
  return _tools->toolObjects[slot]->GetComponent<ToolMover>();
}

void AutoplayBot::CollectTargets() {
  _targets.clear();
  if (_teeth == nullptr) return;
  CollectWorkLeft(*_teeth, _targets);
  std::erase_if(_targets, [this](const Target& target) {
    return std::find(_unreachable.begin(), _unreachable.end(), target.object) != _unreachable.end();
  });
}

const KindPlay* AutoplayBot::CurrentPlay() const {
  return _teeth != nullptr ? KindPlayFor(_teeth->CurrentCleaningStage()) : nullptr;
}

const AutoplayBot::Target* AutoplayBot::ChooseTarget(const std::vector<Target>& targets, const Vector3& tip,
                                                     double now) {
  if (_hasTarget) {
    const auto kept = std::find_if(targets.begin(), targets.end(),
                                   [this](const Target& candidate) { return candidate.object == _target.object; });
    if (kept != targets.end()) {
      if (kept->progress != _target.progress) _stalledFor = 0;
      _target.position = kept->position;  // the jaw moves; follow it
      _target.progress = kept->progress;
      return &_target;
    }
  }
  _hasTarget = false;
  if (targets.empty()) return nullptr;
  const auto nearest = std::min_element(targets.begin(), targets.end(), [&tip](const Target& a, const Target& b) {
    return glm::distance(a.position, tip) < glm::distance(b.position, tip);
  });
  _target = *nearest;
  _hasTarget = true;
  _stalledFor = 0;
  _touchedAfresh = false;
  std::uniform_real_distribution<float> unit(0, 1);
  const float reach = (1 - std::clamp(skill.precision, 0.0f, 1.0f)) * AutoplaySkill::kMaxAimError;
  const float radius = reach * std::sqrt(unit(_random));
  const float angle = unit(_random) * 2 * engine::mathf::Pi;
  _aimError = {radius * std::cos(angle), radius * std::sin(angle)};
  if (_target.toothId != _lastToothId) {
    // A new tooth takes a moment to see; crumbs next to each other do not.
    _actAt = std::max(_actAt, now + skill.reaction);
    _lastToothId = _target.toothId;
  }
  return &_target;
}

Vector2 AutoplayBot::AimFor(ToolMover& mover, const Target& target) const {
  const engine::Transform& self = mover.transform();
  const Vector3 point =
      self.Parent() != nullptr ? self.Parent()->InverseTransformPoint(target.position) : target.position;
  const ToolsConfig& config = *mover.GetCurrentConfig();
  const ToolReach reach{self.LocalPosition().z, config.topTeethToolDistance, config.botTeethToolDistance};
  Vector2 aim = LogicalAimAt(point, reach);
  // The miss is a distance on the tooth: across it turns into yaw at the tip's radius.
  const float radius = std::abs(aim.y > 0 ? reach.topTipDepth : reach.botTipDepth);
  if (radius > 0) aim.x += _aimError.x / radius * engine::mathf::Rad2Deg;
  aim.y += _aimError.y;
  return ClampToBounds(aim, mover.CurrentDragTuning());
}

void AutoplayBot::Steer(ToolMover& mover, Vector2 aim, float deltaTime) {
  const ToolDragTuning tuning = mover.CurrentDragTuning();
  const Vector2 screen = ScreenSize();
  const FingerBox box = SteeringBox(screen, tuning, kFingerMargin * screen.x);
  const Vector2 delta = aim - mover.GetCurrentLogicPosition();
  const bool arrived = std::abs(delta.x) <= kArrivedYaw && std::abs(delta.y) <= kArrivedHeight;
  const bool near = std::abs(delta.x) <= kNearYaw && std::abs(delta.y) <= kNearHeight;

  switch (_regrip) {
    case Regrip::Settle:
      // One still frame first, so the lift leaves no glide behind.
      _regrip = Regrip::Lift;
      return;
    case Regrip::Lift:
      Lift();
      return;
    case Regrip::None:
      break;
  }
  if (!_fingerDown) {
    Press(RegripPoint(box, FingerDeltaFor(delta, screen.y, tuning)));
    return;
  }
  NoteArrival(near, deltaTime);
  if (arrived) return;
  const FingerStep step = PlanFingerStep(_finger, delta, screen, tuning, kHandSpeed * screen.y * deltaTime, box);
  if (step.to != _finger) MoveTo(step.to);
  if (step.regrip) _regrip = Regrip::Settle;
}

void AutoplayBot::NoteArrival(bool near, float deltaTime) {
  const KindPlay* play = CurrentPlay();
  if (!near || play == nullptr) {
    _stalledFor = 0;
    return;
  }
  _stalledFor += deltaTime;
  if (_stalledFor < play->StallSeconds()) return;
  _stalledFor = 0;
  if (_aimError != Vector2(0, 0)) {
    // A miss: aim straight at it this time.
    _aimError = {0, 0};
    return;
  }
  if (play->Touch() == KindTouch::Enter && !_touchedAfresh) {
    // The contact may have begun before the target could take it: touch it once more.
    _touchedAfresh = true;
    Lift();
    return;
  }
  // Dead on and still there: out of the tool's reach; the rest of the work will do.
  _unreachable.push_back(_target.object);
  _hasTarget = false;
}

// ---- The finger

void AutoplayBot::Press(Vector2 point) {
  Input::PressFinger(point);
  _fingerDown = true;
  _finger = point;
}

void AutoplayBot::MoveTo(Vector2 point) {
  Input::MoveFinger(point);
  _finger = point;
}

void AutoplayBot::Lift() {
  _regrip = Regrip::None;
  if (!_fingerDown) return;
  Input::ReleaseFinger();
  _fingerDown = false;
}

}  // namespace game
