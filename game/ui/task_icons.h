// The task row's positions: each shows one issue kind of the stage, in the order the cleaning
// stages come, with its icon, a background that swells while its kind is worked on, the count of
// teeth still to fix and a check mark once done. Every component follows the teeth controller's
// channels by itself and knows its position only by the index set when the row is built; they
// follow the kinds actually placed on the teeth, never a count from the stage's configuration.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace engine::ui {
class CanvasGroup;
class CanvasParticles;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The kind at `order` in the stage's list, or None past its end.
ToothIssueDefinition IssueAt(const std::vector<ToothIssueDefinition>& issues, int order);

// A position's container: shown when the stage has a kind for it, centred with the others.
class TaskWidget : public engine::Component {
 public:
  static constexpr float _distanceBetweenTasks = 200;
  static constexpr float _moveLeftPerTaskDistance = 100;
  // x of position `order` in a row of `count` tasks: 1 task at 0; 2 at -100 and 100; 3 at -200, 0, 200.
  static float PositionX(int order, int count);

  int taskOrder = 0;

  void Awake() override;

 private:
  void OnDefinedLevelIssues(const std::vector<ToothIssueDefinition>& issues);

  engine::ui::CanvasGroup* _group = nullptr;
};

// An icon: with levelTaskOrder >= 0 the icon of that position, with -1 the current task's icon
// (swapped half a second after a change, at once at a stage's start).
class TaskIconController : public engine::Component {
 public:
  static constexpr float kSwapDelay = 0.5f;

  int levelTaskOrder = 0;
  std::shared_ptr<const engine::Sprite> plaqueSprite, cariesSprite, decaySprite, goldenFrillsSprite, bracletsSprite,
      engravingSprite, sharpeningSprite;

  // The sprite of a kind; none for None and Destruction.
  std::shared_ptr<const engine::Sprite> SpriteFor(ToothIssueDefinition issue) const;

  void Awake() override;

 private:
  void OnDefinedLevelIssues(const std::vector<ToothIssueDefinition>& issues);
  void OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous);
  engine::Routine ChangeSpriteWithDelay(ToothIssueDefinition current);
  void Show(ToothIssueDefinition issue);

  engine::ui::Image* _image = nullptr;
  // A swap still waiting when a stage starts would blank the new stage's first icon.
  engine::CoroutineId _swap = 0;
};

// The disc behind a position's icon: swells to 2.2 while its kind is the current task.
class TaskIconBackgroundController : public engine::Component {
 public:
  static constexpr float _showingScale = 2.2f;
  static constexpr float _showingLerpSpeed = 3.0f;

  int taskOrder = 0;

  ToothIssueDefinition AssociatedIssue() const { return _assosiatedIssue; }
  bool IsShowing() const { return _showing; }

  void Awake() override;
  void Update() override;

 private:
  ToothIssueDefinition _assosiatedIssue = ToothIssueDefinition::None;
  bool _showing = false;
};

// A position's check mark: shown from the (taskOrder + 1)-th finished task of the stage on, with a
// burst of its sparkle the moment it appears.
class TaskIconFinished : public engine::Component {
 public:
  static constexpr int kSparkleStars = 12;

  int taskOrder = -1;
  engine::ui::CanvasParticles* sparkle = nullptr;

  bool IsChecked() const { return _checked; }

  void Awake() override;

 private:
  void OnCleaningStageChanged(ToothIssueDefinition previous);

  engine::ui::Image* _image = nullptr;
  int _finishedTasksAmount = 0;
  bool _checked = false;
};

// "x4": the teeth still to fix while the position's kind is worked on; bumps on every change.
// Engravings never show a count. At the last fix the text keeps its last value until the change.
class TaskNumberController : public engine::Component {
 public:
  static constexpr float _sizeBounce = 1.5f;
  static constexpr float _lerpSpeed = 2.0f;

  int taskOrder = 0;

  ToothIssueDefinition AssociatedIssue() const { return _assosiatedIssue; }
  int Amount() const { return _amount; }
  const engine::ui::Text* Label() const { return _label; }

  void Awake() override;
  void Update() override;

 private:
  void OnCleaningStageChanged(ToothIssueDefinition current, int count);
  void OnIssueFixed(ToothIssueDefinition issue);
  void UpdateText();

  engine::ui::Text* _label = nullptr;
  ToothIssueDefinition _assosiatedIssue = ToothIssueDefinition::None;
  int _amount = 0;
};

}  // namespace game
