/*
 * Takes a decayed tooth through grip, pull, swing, push and fix, and checks the order of the
 * events and the progress along the way. The tests steer it with a tool collider and a simulated
 * finger, stepping a frame after each input so that the tooth sees it. The tooth has to be armed
 * before a touch can grip it, and gripped before a drag can pull it. A pair of parameterized tests
 * then lets a skip or the stress limit finish the work without a finger.
 */
#include "game/issues/extraction/dead_tooth.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/platform/screen.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "game/client/stress_controller.h"
#include "game/config/dead_tooth_config.h"
#include "game/content/extraction_content.h"
#include "game/economy/skins_controller.h"
#include "game/issues/skin_choice.h"
#include "game/teeth/tooth.h"
#include "game/ui/skip_level_button.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using Issue = ToothIssueDefinition;

constexpr float kFrame = 1.0f / 64;
// The width of 1000 makes drag distances easy to read: 500 pixels are half a screen width.
constexpr Vector2 kScreen{1000, 2000};
const Vector3 kCrown{0.23f, 0.3f, 0.2f};

// One decayed tooth as the teeth template builds it, a capsule trigger standing in for the tool,
// and a record of the extraction's channels in the order they came.
class DeadToothTest : public ::testing::Test {
 protected:
  // Random numbers, input and screen size are shared by the whole process, so they are set before
  // the tooth is built. The fixed seed makes runs repeatable.
  DeadToothTest() {
    engine::Random::InitState(3);
    engine::Input::Reset();
    engine::Screen::SetSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    runtime.container().BindInstance(config);
    runtime.CreateObject("Skins").AddComponent<SkinChoice>();
    runtime.Build([this](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
      engine::GameObject& object = rt.CreateObject("Tooth");
      tooth = &object.AddComponent<Tooth>();
      tooth->toothId = 12;
      engine::GameObject& healthy = rt.CreateObject("Healthy", &object.transform());
      engine::GameObject& decay = content::BuildDecayView(rt, object.transform(), engine::meshes::Box(kCrown), kCrown);
      // Slot 3 holds the decayed view, from which the extraction is fetched once the tooth is
      // warmed up.
      tooth->issueObjects = {&healthy, nullptr, nullptr, &decay};
      return object;
    });
    tooth->AddIssue(Issue::Decay, "");
    tooth->WarmUp();
    dead = tooth->issueObjects[3]->GetComponentInChildren<DeadTooth>();
    Record(DeadTooth::RemovingStarted, "grip");
    Record(DeadTooth::Pulled, "pulled");
    Record(DeadTooth::Removed, "removed");
    // Progress is kept apart from the named events, since it arrives every frame during a drag and
    // would swamp their order.
    _subscriptions += DeadTooth::ProgressChanged.Subscribe([this](float progress) { progress_.push_back(progress); });
    _subscriptions += Tooth::IssueFixed.Subscribe([this](Tooth&, Issue issue) {
      if (issue == Issue::Decay) events.emplace_back("fixed");
    });
    Step();
  }
  // Puts the shared input and screen size back for tests that run later in the same process.
  ~DeadToothTest() override {
    engine::Input::Reset();
    engine::Screen::SetSize(540, 960);
  }

  void Record(engine::Channel<>& channel, const char* name) {
    _subscriptions += channel.Subscribe([this, name] { events.emplace_back(name); });
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Step(kFrame);
  }
  // The tool's capsule put on the tooth and taken off again a step later.
  void Touch() {
    // The tool is made on the first touch and reused. Switching it on for one frame and off for
    // the next ends the contact, so the following Touch counts as a new one.
    if (!_tool) {
      engine::GameObject& object = runtime.CreateObject("Tool");
      object.SetLayer(engine::Layers::kTool);
      _tool = &object.AddComponent<engine::CapsuleCollider>(0.05f, 0.1f);
      _tool->SetTrigger(true);
    }
    _tool->transform().SetPosition(dead->transform().Position());
    _tool->SetEnabled(true);
    Step();
    _tool->SetEnabled(false);
    Step();
  }
  void Arm() { tooth->MarkIssueAsReadyToClean(Issue::Decay); }
  void Press(Vector2 at) {
    engine::Input::PressFinger(at);
    Step();
  }
  void MoveTo(Vector2 at) {
    engine::Input::MoveFinger(at);
    Step();
  }
  void Lift() {
    engine::Input::ReleaseFinger();
    Step();
  }
  // Back and forth across the screen until the phase's end or `strokes` strokes.
  void DragWhile(const std::function<bool()>& going, int strokes = 200) {
    // A stroke covers 800 pixels, or 0.8 of the width. The condition is asked before each stroke,
    // so the drag stops when the phase ends, and the limit keeps a stuck phase from looping
    // forever.
    Press({100, 1000});
    for (int i = 0; i < strokes && going(); ++i) MoveTo({i % 2 == 0 ? 900.0f : 100.0f, 1000});
    Lift();
  }
  void PullOut() {
    DragWhile([this] { return !dead->IsPulled(); });
  }
  void WaitForReplacement() {
    // Gives up after 200 frames, about 3 s, so a swing that never ends fails the test's later
    // checks instead of hanging.
    for (int i = 0; i < 200 && !dead->IsReplaced(); ++i) Step();
  }
  // Returns -1 when nothing was published, which cannot be mistaken for a real progress of 0.
  float Progress() const { return progress_.empty() ? -1 : progress_.back(); }

  engine::Runtime runtime;
  std::shared_ptr<DeadToothConfig> config = std::make_shared<DeadToothConfig>();
  Tooth* tooth = nullptr;
  DeadTooth* dead = nullptr;
  std::vector<std::string> events;
  std::vector<float> progress_;

 private:
  engine::Subscriptions _subscriptions;
  engine::CapsuleCollider* _tool = nullptr;
};

TEST_F(DeadToothTest, OnlyAnArmedToothIsGrippedAndEachLaterTouchGripsItAgain) {
  Touch();
  EXPECT_TRUE(events.empty()) << "a tooth the Decay stage has not reached stays put";
  EXPECT_FALSE(dead->extractorView->ActiveSelf());

  Arm();
  Touch();
  EXPECT_TRUE(dead->IsRemovingStarted());
  EXPECT_TRUE(dead->extractorView->ActiveSelf()) << "the extractor shows on the tooth";
  Touch();
  EXPECT_EQ(events, (std::vector<std::string>{"grip", "grip"}));
}

TEST_F(DeadToothTest, DragDistanceInScreenWidthsPullsTheToothAndAJumpBetweenTwoTouchesCountsNothing) {
  Arm();
  Touch();
  Press({100, 1000});
  MoveTo({600, 1000});  // half a screen width in one frame
  // Half a width adds 0.5 * 0.33 = 0.165 to the pull. The pull is the first half of the whole job,
  // so the published progress is half of that, 0.0825.
  EXPECT_NEAR(dead->PullingProgress(), 0.165f, 1e-5f);
  EXPECT_NEAR(Progress(), 0.0825f, 1e-5f);
  const std::size_t reports = progress_.size();
  Step(3);
  EXPECT_EQ(progress_.size(), reports + 3) << "held still, the progress is published every frame";
  EXPECT_NEAR(Progress(), 0.0825f, 1e-5f);
  Lift();
  // The finger was last at (600, 1000), so measuring from there would add a large jump. A new
  // press has to start a new distance.
  Press({900, 100});
  Step();
  EXPECT_NEAR(dead->PullingProgress(), 0.165f, 1e-5f) << "lifting and pressing elsewhere is no drag";
  // 500 pixels upright count the same as 500 sideways, because both are divided by the width:
  // 0.165 + 0.165 = 0.33. Dividing by the height of 2000 would add half as much.
  MoveTo({900, 600});  // any direction counts
  EXPECT_NEAR(dead->PullingProgress(), 0.33f, 1e-5f);
}

TEST_F(DeadToothTest, TheToothIsPulledReplacedInTheSkinOfThatMomentAndPushedBackInOneWholeRound) {
  Arm();
  Touch();
  PullOut();
  ASSERT_TRUE(dead->IsPulled());
  EXPECT_FLOAT_EQ(Progress(), 0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"grip", "pulled"}));

  auto* model = dead->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
  const auto decayed = model->SharedMaterial();
  const auto chosen = engine::MakeLitMaterial("Ruby Tooth", engine::Color::Hex("#ff3b5c"));
  // Chosen after the tooth is out but before the swap, so the new tooth must take the skin current
  // at the swap and not the one from when it was pulled.
  SkinsController::ToothSkinSelected.Raise(4, chosen);
  const std::size_t reports = progress_.size();
  // 28 frames, or 0.44 s, end just before the far end of the swing; the 6 frames after the check
  // bring it to 0.53 s, just past it.
  Step(static_cast<int>(0.45f / kFrame));
  EXPECT_EQ(model->SharedMaterial(), decayed) << "the look changes at the swing's far end, not before";
  Step(static_cast<int>(0.1f / kFrame));
  EXPECT_EQ(model->SharedMaterial(), chosen);
  WaitForReplacement();
  EXPECT_EQ(progress_.size(), reports) << "no progress while the new tooth swings in";

  DragWhile([this] { return !dead->IsFixed(); });
  EXPECT_TRUE(dead->IsFixed());
  EXPECT_FLOAT_EQ(Progress(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"grip", "pulled", "removed", "fixed"}));
  EXPECT_FALSE(dead->extractorView->ActiveSelf());
  EXPECT_FALSE(tooth->CheckIfAffectedByIssue(Issue::Decay));
}

TEST_F(DeadToothTest, ThePullLiftsTheToothAwayFromItsGumAndTheSwingCarriesItAwayFromTheCamera) {
  Arm();
  Touch();
  // Positions are taken in the parent tooth's space, so the comparison does not depend on where
  // that tooth stands or how it is turned.
  const Vector3 start = tooth->transform().InverseTransformPoint(dead->transform().Position());
  Press({100, 1000});
  // Two strokes make 1.6 widths, or a pull of about 0.53, so the tooth is lifted but not yet out
  // when it is measured.
  MoveTo({900, 1000});
  MoveTo({100, 1000});
  const Vector3 pulled = tooth->transform().InverseTransformPoint(dead->transform().Position());
  EXPECT_GT(pulled.y - start.y, 0.05f) << "+y runs from the gum to the biting edge";
  Lift();
  PullOut();
  // 32 frames are half a second, which brings the tooth about as far from the camera as the swing
  // takes it.
  Step(static_cast<int>(0.5f / kFrame));
  const Vector3 swung = tooth->transform().InverseTransformPoint(dead->transform().Position());
  EXPECT_GT(swung.z - start.z, 1) << "-z faces the camera, so away from it is +z";
}

// Each phase of a skipped extraction runs 0.033 a frame by itself: 31 frames out, 32 frames (at
// twice the speed) for the swing, 31 frames in, with a few to spare.
constexpr int kFramesToFinishBySelf = 31 + 32 + 31 + 6;

// The parameter is a pointer to a channel, so both ways of ending a stage run through the same
// tests.
class DeadToothEndTest : public DeadToothTest, public ::testing::WithParamInterface<engine::Channel<>*> {};

TEST_P(DeadToothEndTest, BeforeAnyContactTheToothWaitsArmedThenAGripFinishesByItself) {
  Arm();
  GetParam()->Raise();
  // Long enough for a whole extraction, so the empty record shows that the tooth really waits for
  // a grip.
  Step(kFramesToFinishBySelf);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(dead->CanBeCleaned());
  EXPECT_EQ(dead->PullingProgress(), 0);

  // One touch is the last input needed: no finger is pressed, yet all four events follow in the
  // usual order.
  Touch();
  Step(kFramesToFinishBySelf);
  EXPECT_EQ(events, (std::vector<std::string>{"grip", "pulled", "removed", "fixed"}));
}

TEST_P(DeadToothEndTest, DuringThePushTheNewToothGoesInWithoutInput) {
  Arm();
  Touch();
  PullOut();
  WaitForReplacement();
  Press({100, 1000});
  MoveTo({400, 1000});
  Lift();
  // The pull counts back down from 1 as the new tooth goes in. The drag of 0.3 widths takes off
  // about 0.1, which leaves most of the way for the tooth to go by itself.
  ASSERT_GT(dead->PullingProgress(), 0.5f);
  GetParam()->Raise();
  Step(31);
  EXPECT_TRUE(dead->IsFixed());
  EXPECT_EQ(events, (std::vector<std::string>{"grip", "pulled", "removed", "fixed"}));
}

INSTANTIATE_TEST_SUITE_P(SkipAndStressLimit, DeadToothEndTest,
                         ::testing::Values(&SkipLevelButton::SkipLevelRequested, &StressController::LimitReached));

}  // namespace
}  // namespace game
