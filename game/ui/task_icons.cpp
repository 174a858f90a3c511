/*
 * Drives the pieces of a task row from the teeth controller's channels. The list of a stage's
 * kinds fixes what each position stands for, and the stage changes tell which kind is being worked
 * on. The background and the number remember their kind from the list and compare it with each
 * change, so the list has to arrive before the stage's first change. The check mark counts changes
 * instead, and the number also follows single fixes. Handlers set a state or a scale, and Update
 * eases the scale from there.
 */
#include "game/ui/task_icons.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_particles.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/teeth/teeth_controller.h"
#include "game/teeth/tooth.h"

namespace game {

using Issue = ToothIssueDefinition;

namespace {

// Moves a transform's scale toward `target` on all axes, as the row eases everything it swells.
void EaseScale(engine::Transform& transform, float target, float rate) {
  // Each frame covers a share of the distance left, so the motion slows as it nears the target. At
  // rate 3 and a frame of 0.02 s the factor is 0.06, which takes a scale of 1 aimed at 2.2 to
  // 1.072. The clamp keeps a long frame from overshooting.
  const float factor = engine::mathf::Clamp01(engine::Time::DeltaTime() * rate);
  transform.SetLocalScale(engine::Lerp(transform.LocalScale(), engine::Vector3(target), factor));
}

}  // namespace

// Positions may outnumber the stage's kinds, so an order past the end is an ordinary case. The
// size is cast to int because comparing a negative order with an unsigned size would turn it into
// a huge number.
ToothIssueDefinition IssueAt(const std::vector<ToothIssueDefinition>& issues, int order) {
  return order >= 0 && order < static_cast<int>(issues.size()) ? issues[static_cast<std::size_t>(order)] : Issue::None;
}

// ---- TaskWidget

float TaskWidget::PositionX(int order, int count) {
  // Each further task moves the start left by half a step, which keeps the row centred: order 2 of
  // 3 gives 200 * 2 - 100 * 2 = 200. This holds while _moveLeftPerTaskDistance is half of
  // _distanceBetweenTasks.
  return _distanceBetweenTasks * static_cast<float>(order) - _moveLeftPerTaskDistance * static_cast<float>(count - 1);
}

void TaskWidget::Awake() {
  _group = gameObject().GetComponent<engine::ui::CanvasGroup>();
  _subscriptions += TeethController::DefinedLevelIssues.Subscribe(
      [this](const std::vector<Issue>& issues) { OnDefinedLevelIssues(issues); });
}

void TaskWidget::OnDefinedLevelIssues(const std::vector<Issue>& issues) {
  const int count = static_cast<int>(issues.size());
  // A position without a kind is hidden by alpha and its object is not deactivated; ReadTaskRow
  // relies on that alpha to leave it out.
  if (_group != nullptr) _group->SetAlpha(taskOrder < count ? 1.0f : 0.0f);
  if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>())
    rect->SetLocalPosition({PositionX(taskOrder, count), 0});
}

// ---- TaskIconController

std::shared_ptr<const engine::Sprite> TaskIconController::SpriteFor(Issue issue) const {
  // All kinds are listed and there is no default, so a compiler that warns about unhandled
  // enumerators will point here when a kind is added.
  switch (issue) {
    case Issue::Plaque:
      return plaqueSprite;
    case Issue::Caries:
      return cariesSprite;
    case Issue::Decay:
      return decaySprite;
    case Issue::GoldenGrill:
      return goldenFrillsSprite;
    case Issue::Braces:
      return bracletsSprite;
    case Issue::Engravings:
      return engravingSprite;
    case Issue::ShapeChange:
      return sharpeningSprite;
    case Issue::None:
    case Issue::Destruction:
      break;
  }
  return nullptr;
}

// levelTaskOrder has to be set before this runs: changing it from -1 to 2 afterwards would leave
// the icon on the wrong channel.
void TaskIconController::Awake() {
  _image = gameObject().GetComponent<engine::ui::Image>();
  // The mode is fixed now: a position's icon follows the list, the current icon the changes.
  if (levelTaskOrder >= 0) {
    _subscriptions += TeethController::DefinedLevelIssues.Subscribe(
        [this](const std::vector<Issue>& issues) { OnDefinedLevelIssues(issues); });
  } else {
    _subscriptions += TeethController::CleaningStageChanged.Subscribe(
        [this](Issue current, Issue previous, int) { OnCleaningStageChanged(current, previous); });
  }
}

void TaskIconController::OnDefinedLevelIssues(const std::vector<Issue>& issues) {
  if (levelTaskOrder < static_cast<int>(issues.size())) {
    Show(IssueAt(issues, levelTaskOrder));
  } else if (_image != nullptr) {
    _image->SetEnabled(false);
  }
}

void TaskIconController::OnCleaningStageChanged(Issue current, Issue previous) {
  // Stopped before either branch, so that of two changes within half a second only the later one
  // is drawn.
  StopCoroutine(_swap);
  if (previous == Issue::None) {
    Show(current);
  } else {
    // After the last task current is None, and the icon then disappears once the delay is over.
    _swap = StartCoroutine(ChangeSpriteWithDelay(current));
  }
}

engine::Routine TaskIconController::ChangeSpriteWithDelay(Issue current) {
  co_await engine::Seconds{kSwapDelay};
  Show(current);
}

void TaskIconController::Show(Issue issue) {
  if (_image == nullptr) return;
  auto sprite = SpriteFor(issue);
  // No kind, no picture: the image hides rather than drawing a blank square.
  _image->SetEnabled(sprite != nullptr);
  // Has to come after the test above, because the move may leave sprite empty.
  _image->SetSprite(std::move(sprite));
}

// ---- TaskIconBackgroundController

void TaskIconBackgroundController::Awake() {
  _subscriptions += TeethController::DefinedLevelIssues.Subscribe(
      [this](const std::vector<Issue>& issues) { _assosiatedIssue = IssueAt(issues, taskOrder); });
  // A position past the list's end holds None, as does current after the last task; without the
  // first test the two would match and the disc would swell.
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](Issue current, Issue, int) { _showing = current != Issue::None && current == _assosiatedIssue; });
}

void TaskIconBackgroundController::Update() {
  EaseScale(transform(), _showing ? _showingScale : 1.0f, _showingLerpSpeed);
}

// ---- TaskIconFinished

void TaskIconFinished::Awake() {
  _image = gameObject().GetComponent<engine::ui::Image>();
  if (_image != nullptr) _image->SetEnabled(false);
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](Issue, Issue previous, int) { OnCleaningStageChanged(previous); });
}

void TaskIconFinished::OnCleaningStageChanged(Issue previous) {
  // A change from None starts a stage and clears the count; any other change means one more task
  // has ended. For taskOrder 1 the mark is still off at the first end (1 < 1) and comes on at the
  // second (1 < 2).
  _finishedTasksAmount = previous == Issue::None ? 0 : _finishedTasksAmount + 1;
  const bool checked = taskOrder < _finishedTasksAmount;
  if (_image != nullptr) _image->SetEnabled(checked);
  // The mark stays on through the stage's later changes, so the burst is tied to the step from off
  // to on.
  const bool newlyChecked = checked && !_checked;
  _checked = checked;
  if (newlyChecked && sparkle != nullptr) sparkle->Burst(kSparkleStars);
}

// ---- TaskNumberController

void TaskNumberController::Awake() {
  _label = gameObject().GetComponentInChildren<engine::ui::Text>(true);
  _subscriptions += TeethController::DefinedLevelIssues.Subscribe(
      [this](const std::vector<Issue>& issues) { _assosiatedIssue = IssueAt(issues, taskOrder); });
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](Issue current, Issue, int count) { OnCleaningStageChanged(current, count); });
  _subscriptions += Tooth::IssueFixed.Subscribe([this](Tooth&, Issue issue) { OnIssueFixed(issue); });
  // Hidden until its kind comes up; it keeps listening while inactive.
  gameObject().SetActive(false);
}

// Takes the starting count from the change; OnIssueFixed then counts down by itself. A count of 3
// shows x3, x2 and x1.
void TaskNumberController::OnCleaningStageChanged(Issue current, int count) {
  if (current == Issue::None || current == Issue::Engravings) {
    gameObject().SetActive(false);
    return;
  }
  const bool mine = current == _assosiatedIssue;
  gameObject().SetActive(mine);
  if (!mine) return;
  _amount = count;
  UpdateText();
}

void TaskNumberController::OnIssueFixed(Issue issue) {
  if (issue != _assosiatedIssue) return;
  _amount -= 1;
  if (_amount >= 1) UpdateText();
}

void TaskNumberController::UpdateText() {
  if (_label == nullptr) return;
  _label->SetText("x" + std::to_string(_amount));
  // Jumps to 1.5 at once and leaves the way back to Update, so a quick second fix bumps again even
  // if the first bump has not settled.
  _label->transform().SetLocalScale(engine::Vector3(_sizeBounce));
}

void TaskNumberController::Update() {
  if (_label != nullptr) EaseScale(_label->transform(), 1.0f, _lerpSpeed);
}

}  // namespace game
