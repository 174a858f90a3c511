// The teaching hand shows a stage's gesture from its start until the player makes that gesture
// with a touch of their own, then fades; it comes back when the stage is played again.
#include "game/ui/tutorial_hand.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/tooth.h"

namespace game {
namespace {

using engine::Input;
using engine::Vector2;

// Plays both sides of the lesson: stage events go out through the static channels, and a simulated
// finger acts through Input. With frames of 0.05 s, 20 frames make one second.
class TutorialHandTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    // Input is static state shared by all tests, so it is cleared before and after each one.
    // Otherwise a finger left down by one test would still be pressed in the next.
    Input::Reset();
    engine::Screen::SetSize(540, 960);
    engine::GameObject& canvas = engine::ui::CreateCanvas(_runtime, "Canvas");
    _hand = &engine::ui::CreateElement(_runtime, "Hand", canvas).AddComponent<TutorialHand>();
  }
  void TearDown() override { Input::Reset(); }

  // Raises the spawn request before the start, then runs one frame so the hand has had an update
  // before a test looks at it. Each call uses stage index 0 and the same config object, with only
  // the gesture changed.
  void Begin(TutorialGesture gesture) {
    _stage.tutorialGesture = gesture;
    StagesController::RequestStageSpawn.Raise(0, _stage);
    StagesController::StageStarted.Raise(0, _stage);
    Frames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) _runtime.Step(kFrame);
  }

  engine::Runtime _runtime;
  StageConfig _stage;
  TutorialHand* _hand = nullptr;
};

// Pairs each gesture with a near miss, all on one hand, so each stage must also start afresh after
// the one before.
TEST_F(TutorialHandTest, EachGestureIsTaughtUntilThePlayerMakesItAndNotByLess) {
  const Vector2 at{270, 500};
  const auto press = [&] { Input::PressFinger(at); };
  struct Case {
    const char* what;
    TutorialGesture gesture;
    std::function<void()> fingerDoes;
    bool taught;
  };
  const Case cases[] = {
      {"a drag across a tenth of the screen", TutorialGesture::Drag,
       [&] {
         press();
         Frames(1);
         // 96 pixels is a tenth of the 960 pixel screen height. The frame between press and move
         // gives the hand a starting point to measure from.
         Input::MoveFinger(at + Vector2(96, 0));
         Frames(1);
       },
       true},
      {"a press that barely moves is no drag", TutorialGesture::Drag,
       [&] {
         press();
         Frames(1);
         // About 2% of the height, then a full second of waiting: time spent holding must not turn
         // a small movement into a drag.
         Input::MoveFinger(at + Vector2(20, 0));
         Frames(20);
       },
       false},
      {"a hold of a second", TutorialGesture::Hold,
       [&] {
         press();
         Frames(20);
       },
       true},
      {"a quick tap is no hold", TutorialGesture::Hold,
       [&] {
         press();
         Frames(2);
         Input::ReleaseFinger();
         // The finger was down for 0.1 s. The half second after its release must not count towards
         // the hold.
         Frames(10);
       },
       false},
      {"a tap", TutorialGesture::Tap,
       [&] {
         press();
         Frames(2);
         Input::ReleaseFinger();
         Frames(1);
       },
       true},
      {"a finger that stays down is no tap", TutorialGesture::Tap,
       [&] {
         press();
         Frames(20);
       },
       false},
  };
  for (const Case& c : cases) {
    Begin(c.gesture);
    EXPECT_TRUE(_hand->IsTeaching()) << c.what;
    c.fingerDoes();
    // Read before the finger lifts below, so that the lift cannot complete the gesture being
    // judged.
    EXPECT_EQ(_hand->IsTeaching(), !c.taught) << c.what;
    Input::ReleaseFinger();
    Frames(1);
    StagesController::StageFinished.Raise(0, true, false);
  }
}

TEST_F(TutorialHandTest, OnlyATouchThatBeganWhileTeachingCounts) {
  Input::PressFinger({270, 500});  // the finger that started the stage, still down
  Frames(1);
  Begin(TutorialGesture::Drag);
  // A move of 200 pixels, over twice the distance that counts as a drag in the cases above, so it
  // is the early press that rules it out.
  Input::MoveFinger({470, 500});
  Frames(3);
  EXPECT_TRUE(_hand->IsTeaching());
}

TEST_F(TutorialHandTest, FadesInWhileTeachingOutAfterwardsAndComesBackWithTheStage) {
  Begin(TutorialGesture::Tap);
  Frames(20);
  EXPECT_GT(_hand->Opacity(), 0.9f);
  Input::PressFinger({270, 500});
  Frames(1);
  Input::ReleaseFinger();
  Frames(20);
  EXPECT_FALSE(_hand->IsTeaching());
  // An exact 0, so the fade has to finish within the second and not merely come close.
  EXPECT_EQ(_hand->Opacity(), 0) << "gone for the rest of the stage";

  StagesController::StageFinished.Raise(0, false, false);
  Begin(TutorialGesture::Tap);
  EXPECT_TRUE(_hand->IsTeaching()) << "the same stage played again teaches again";

  StagesController::StageFinished.Raise(0, true, false);
  Begin(TutorialGesture::None);
  Frames(20);
  EXPECT_FALSE(_hand->IsTeaching());
  EXPECT_EQ(_hand->Opacity(), 0) << "a stage without a gesture shows no hand";
}

// Spot answers in canvas units, which are twice the pixels of the 540 x 960 screen, so a tooth
// straight ahead lands at 540, 960.
TEST_F(TutorialHandTest, PointsAtTheFirstReadyToothAsTheCameraSeesItUntilTheToothIsGone) {
  EXPECT_EQ(_hand->Spot(), _hand->rest) << "no tooth yet";
  _runtime.CreateObject("Camera").AddComponent<engine::Camera>();  // at the origin, looking along +z
  Tooth& ahead = _runtime.CreateObject("Tooth 11").AddComponent<Tooth>();
  ahead.transform().SetPosition({0, 0, 5});
  Tooth& aside = _runtime.CreateObject("Tooth 21").AddComponent<Tooth>();
  aside.transform().SetPosition({1, 0, 5});
  Begin(TutorialGesture::Drag);
  Tooth::ReadyToClean.Raise(ahead, ToothIssueDefinition::Plaque);
  Tooth::ReadyToClean.Raise(aside, ToothIssueDefinition::Plaque);
  const Vector2 centre{540, 960};  // the middle of the 1080 x 1920 canvas
  EXPECT_NEAR(glm::distance(_hand->Spot(), centre), 0, 0.5f) << "the first tooth made ready, straight ahead";
  // No frame runs before the next check, so Spot has to work from the tooth's position at the time
  // of the call.
  ahead.transform().SetPosition({0.5f, 0, 5});
  EXPECT_GT(_hand->Spot().x, centre.x + 50) << "it follows the tooth as the view moves";

  // The other tooth was made ready in this stage too, yet the hand goes to its rest instead of
  // moving over to it.
  _runtime.Destroy(ahead.gameObject());
  Frames(1);
  EXPECT_EQ(_hand->Spot(), _hand->rest) << "a destroyed tooth leaves the hand at its rest";
  StagesController::StageFinished.Raise(0, true, false);
  Begin(TutorialGesture::Drag);
  Tooth::ReadyToClean.Raise(aside, ToothIssueDefinition::Plaque);
  EXPECT_GT(_hand->Spot().x, centre.x + 50) << "each stage takes its own first tooth";
}

}  // namespace
}  // namespace game
