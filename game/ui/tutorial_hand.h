// Teaches a stage's gesture without a word: an animated hand on the gameplay canvas shows the
// drag, hold or tap the stage names (its `tutorialGesture`) over the first tooth made ready to
// clean, from the stage's start until the player first makes that gesture, then fades away for the
// rest of the stage. It comes back when the same stage is played again. It reads the finger from
// Input and the tooth's place through the main camera, and changes nothing in the game.
#pragma once

#include "engine/core/channel.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/config/stage_config.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace engine {
class Transform;
}

namespace game {

class Tooth;

class TutorialHand : public engine::Component {
 public:
  // ---- Authored
  engine::ui::RectTransform* hand = nullptr;  // the hand picture, pivot at the fingertip
  engine::ui::Image* ripple = nullptr;        // the ring that spreads under the fingertip while it presses
  engine::ui::CanvasGroup* group = nullptr;   // fades hand and ring together
  // Where the fingertip shows the gesture, in canvas units from the canvas's bottom-left corner:
  // over the first ready tooth as the main camera sees it, or at `rest` without tooth or camera.
  // A drag sweeps `dragReach` to either side of it and back; a hold and a tap press on it.
  engine::Vector2 rest{540, 1190};
  float dragReach = 230;

  // ---- Tuning
  static constexpr float kDragTaught = 0.04f;  // share of the screen's height a drag must cover
  static constexpr float kHoldTaught = 0.5f;   // seconds a hold must last
  static constexpr float kFadeRate = 6;        // approach rate of the fade, per second

  // ---- State, for tests and the automation driver
  TutorialGesture Gesture() const { return _gesture; }
  // True from the start of a teaching stage until the player has made its gesture.
  bool IsTeaching() const { return _teaching; }
  // The shown opacity, 0..1, the cycle's own fades included.
  float Opacity() const { return _opacity; }
  // Where the gesture is shown now, canvas units.
  engine::Vector2 Spot() const;

  // ---- Lifecycle
  void Awake() override;
  void Update() override;

 private:
  void OnStageSpawned(const StageConfig& config);
  void OnToothReady(Tooth& tooth);
  void OnStageStarted();
  void StopTeaching();
  // Follows the finger; true on the frame the player has made the gesture.
  bool PlayerMadeGesture(float deltaTime);
  // Places and presses the hand for this moment of its loop; returns the loop's own opacity.
  float Animate(float deltaTime);
  void Press(engine::Vector2 at, float pressed, float ring);

  engine::Subscriptions _subscriptions;
  engine::Subscriptions _targetWatch;  // the target tooth's Destroyed
  const engine::Transform* _target = nullptr;
  TutorialGesture _gesture = TutorialGesture::None;
  bool _teaching = false;
  float _loopTime = 0;
  float _fade = 0;  // eases toward 1 while teaching, toward 0 otherwise
  float _opacity = 0;
  // the finger, since it went down while the hand was teaching
  bool _fingerFollowed = false;
  engine::Vector2 _pressedAt{0, 0};
  float _heldFor = 0;
};

}  // namespace game
