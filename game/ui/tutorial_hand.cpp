/*
 * Stage and tooth events set the state here, and Update turns it into a picture each frame. A
 * stage's spawn stores its gesture and forgets the old target, the first tooth readied after that
 * becomes the target, and the start begins the teaching. Update then checks the finger, eases the
 * fade and lets Animate work out the moment of the loop, which Press applies to hand and ring. The
 * spawn must come before the start, because the start reads the stored gesture.
 */
#include "game/ui/tutorial_hand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/tooth.h"

namespace game {

using engine::Input;
using engine::Vector2;
namespace mathf = engine::mathf;

namespace {

// One loop of each gesture, seconds.
constexpr float kDragLoop = 2.2f;
constexpr float kHoldLoop = 2.0f;
constexpr float kTapLoop = 1.2f;
// How far the hand shrinks while it presses.
constexpr float kPressedScale = 0.85f;

// Eased 0 to 1 as t goes from `from` to `to`, flat outside. The two must differ, as their
// difference is the divisor. SmoothStep(0.25, 0.85, 0.4) has x = 0.25 and returns about 0.16.
float SmoothStep(float from, float to, float t) {
  const float x = mathf::Clamp01((t - from) / (to - from));
  return x * x * (3 - 2 * x);
}

// 1 inside [from, to], easing in and out over `edge` seconds on each side.
float Window(float t, float from, float to, float edge) {
  return SmoothStep(from - edge, from, t) * (1 - SmoothStep(to, to + edge, t));
}

}  // namespace

void TutorialHand::Awake() {
  _subscriptions +=
      StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig& config) { OnStageSpawned(config); });
  _subscriptions += StagesController::StageStarted.Subscribe([this](int, const StageConfig&) { OnStageStarted(); });
  _subscriptions += StagesController::StageFinished.Subscribe([this](int, bool, bool) { StopTeaching(); });
  _subscriptions += Tooth::ReadyToClean.Subscribe([this](Tooth& tooth, ToothIssueDefinition) { OnToothReady(tooth); });
}

void TutorialHand::OnStageSpawned(const StageConfig& config) {
  _gesture = config.tutorialGesture;
  _target = nullptr;
  // Ends the watch on the last stage's tooth, so its later destruction cannot clear a target
  // chosen for this stage.
  _targetWatch.Clear();
  StopTeaching();
}

// The teeth are readied as the stage starts, perhaps before this hand hears the start itself.
void TutorialHand::OnToothReady(Tooth& tooth) {
  // The first ready tooth keeps the hand; a later one is taken only after the target was
  // destroyed.
  if (_target != nullptr) return;
  _target = &tooth.transform();
  _targetWatch += tooth.Destroyed.Subscribe([this](Tooth&) { _target = nullptr; });
}

// Worked out anew on each call, so the hand follows a moving tooth or camera.
Vector2 TutorialHand::Spot() const {
  const engine::Camera* camera = engine::Camera::Main();
  const auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
  if (_target == nullptr || camera == nullptr || canvas == nullptr) return rest;
  const engine::Vector3 screen = camera->WorldToScreenPoint(_target->Position());
  return canvas->ScreenToCanvas({screen.x, screen.y});
}

void TutorialHand::OnStageStarted() {
  // The spawn has already stopped any earlier teaching, so a stage without a gesture simply leaves
  // it off.
  if (_gesture == TutorialGesture::None) return;
  _teaching = true;
  _loopTime = 0;
  _fingerFollowed = false;
}

void TutorialHand::StopTeaching() {
  _teaching = false;
  _fingerFollowed = false;
}

bool TutorialHand::PlayerMadeGesture(float deltaTime) {
  // Only a touch that began while the hand was teaching counts, not the tap that started the stage.
  if (Input::FingerBegan()) {
    _fingerFollowed = true;
    _pressedAt = Input::FingerPosition();
    _heldFor = 0;
  }
  // A finger already down when the teaching began is ignored until it presses again.
  if (!_fingerFollowed) return false;
  if (Input::FingerHeld()) _heldFor += deltaTime;
  switch (_gesture) {
    case TutorialGesture::Drag:
      // The straight distance from the press point, not the length of the path: on a screen 1920
      // high it takes about 77 pixels, with the finger still down.
      return Input::FingerHeld() && glm::distance(Input::FingerPosition(), _pressedAt) >=
                                        kDragTaught * static_cast<float>(engine::Screen::Height());
    case TutorialGesture::Hold:
      return Input::FingerHeld() && _heldFor >= kHoldTaught;
    case TutorialGesture::Tap:
      // The lift ends the lesson however long the press lasted or how far it moved.
      return Input::FingerLifted();
    case TutorialGesture::None:
      break;
  }
  return false;
}

void TutorialHand::Update() {
  const float deltaTime = engine::Time::DeltaTime();
  if (_teaching && PlayerMadeGesture(deltaTime)) StopTeaching();
  // Closes a share of the remaining gap: at 60 frames a second a tenth per frame, so fading from 1
  // to the cut-off below takes about 66 frames. Without the cut-off the fade would linger near 0
  // and Animate would go on running.
  _fade = mathf::Lerp(_fade, _teaching ? 1.0f : 0.0f, deltaTime * kFadeRate);
  if (_fade < 0.001f) _fade = 0;
  // The loop keeps moving through the fade-out, so the hand does not freeze while it vanishes.
  const float loop = _fade > 0 ? Animate(deltaTime) : 0;
  _opacity = _fade * loop;
  if (group != nullptr) group->SetAlpha(_opacity);
}

float TutorialHand::Animate(float deltaTime) {
  _loopTime += deltaTime;
  switch (_gesture) {
    case TutorialGesture::Drag: {
      // Press at one end, slide to the other, lift; then the same way back.
      const float half = kDragLoop / 2;
      // The loop is two legs of 1.1 s. At 1.5 s the leg time is 0.4 and the hand is on its way
      // back: `along` is about 0.16, which puts it some 158 units right of the spot with a reach
      // of 230.
      const float t = std::fmod(_loopTime, kDragLoop);
      const float leg = std::fmod(t, half);
      const bool back = t >= half;
      const float along = SmoothStep(0.25f, 0.85f, leg);
      const Vector2 spot = Spot();
      const Vector2 a = spot + Vector2(back ? dragReach : -dragReach, 0);
      const Vector2 b = spot + Vector2(back ? -dragReach : dragReach, 0);
      // Fully down from 0.2 to 0.9, so the press is complete before the slide starts at 0.25 and
      // lifts only after it ends at 0.85.
      const float pressed = Window(leg, 0.2f, 0.9f, 0.1f);
      Press(a + (b - a) * along, pressed, pressed * 0.6f);
      return 1;
    }
    case TutorialGesture::Hold: {
      // Press, keep pressing while the ring spreads, lift and rest.
      const float t = std::fmod(_loopTime, kHoldLoop);
      // The ring grows for as long as the hand is down, then collapses in 0.15 s.
      Press(Spot(), Window(t, 0.3f, 1.4f, 0.12f), SmoothStep(0.3f, 1.4f, t) * (1 - SmoothStep(1.4f, 1.55f, t)));
      // Invisible from 1.9 s to the loop's end at 2 s, which hides the restart.
      return Window(t, 0.15f, 1.75f, 0.15f);
    }
    case TutorialGesture::Tap: {
      // Two quick taps and a rest.
      const float t = std::fmod(_loopTime, kTapLoop);
      // The first tap is over at 0.37 s and the second begins at 0.48, so the hand lifts fully in
      // between; it rests from 0.67 to 1.2.
      const float pressed = std::max(Window(t, 0.25f, 0.3f, 0.07f), Window(t, 0.55f, 0.6f, 0.07f));
      Press(Spot(), pressed, pressed);
      return 1;
    }
    case TutorialGesture::None:
      break;
  }
  return 0;
}

// `pressed` and `ring` run from 0 to 1. Hand and ring are each optional. At ring 0 the ring is
// fully transparent, so its smallest scale of 0.4 does not show.
void TutorialHand::Press(Vector2 at, float pressed, float ring) {
  if (hand != nullptr) {
    hand->SetAnchoredPosition(at);
    hand->SetVisualScale(mathf::Lerp(1.0f, kPressedScale, pressed));
  }
  if (ripple != nullptr) {
    auto* rect = ripple->gameObject().GetComponent<engine::ui::RectTransform>();
    if (rect != nullptr) {
      rect->SetAnchoredPosition(at);
      rect->SetVisualScale(0.4f + 0.8f * ring);
    }
    ripple->SetColor({1, 1, 1, 0.8f * ring});
  }
}

}  // namespace game
