// What the task row says and how its panel moves: the line naming the current task ("Clean
// Plaque"), the panel that hides and comes back as the task changes, and the sparkles that play
// while the decorative tasks (grills, engravings) are worked on. Each follows the teeth
// controller's channels by itself.
#pragma once

#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace engine {
class Animator;
namespace ui {
class CanvasParticles;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The current task's text, written a second after each change (empty at once).
class TaskDescriptionLabelController : public engine::Component {
 public:
  static constexpr float kTextDelay = 1.0f;
  static constexpr const char* _plaqueText = "Clean Plaque";
  static constexpr const char* _cariesText = "Fill Cavities";
  static constexpr const char* _decayText = "Pull Decayed Teeth";
  static constexpr const char* _goldenFrillsText = "Make them shiny!";
  static constexpr const char* _bracesText = "Attach Braces";
  static constexpr const char* _engraveText = "Pimp them up!";
  static constexpr const char* _sharpenText = "Shave them!";

  // The text of a kind; empty for None and Destruction.
  static const char* TextFor(ToothIssueDefinition issue);

  void Awake() override;

 private:
  void OnStageStared();
  engine::Routine ChangeTaskTextWithDelay(ToothIssueDefinition current);
  void SetText(const char* text);

  engine::ui::Text* _label = nullptr;
};

// The panel's "Showing": on at a stage's first task, off after its last, and off for half a
// second between two tasks.
class TaskAnimationController : public engine::Component {
 public:
  static constexpr const char* kShowing = "Showing";
  static constexpr float kHiddenBetweenTasks = 0.5f;

  void Awake() override;

 private:
  void OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous);
  engine::Routine HideForAMoment();

  engine::Animator* _animator = nullptr;
  // The pause between two tasks; a stage's end or start stops it, so it cannot show a finished panel.
  engine::CoroutineId _moment = 0;
};

// Plays the sparkles while the current task is GoldenGrill or Engravings, stops them otherwise:
// small bursts of its object's particles a few times a second, the last ones fading out.
class TaskShineParticles : public engine::Component {
 public:
  float burstsPerSecond = 5;
  int particlesPerBurst = 2;

  bool IsPlaying() const { return _playing; }

  void Awake() override;
  void Update() override;

 private:
  engine::ui::CanvasParticles* _particles = nullptr;
  bool _playing = false;
  float _untilBurst = 0;
};

}  // namespace game
