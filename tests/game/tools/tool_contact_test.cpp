/*
 * Checks when a tool counts as working, judged by the contact of its capsule with an issue volume.
 * The tests activate the tool through ToolsController::Activated, move the fragment onto or off it
 * and step frames, while a subscription collects the Working reports. A true and a later false
 * enclose one piece of work, so comparing the whole list also shows whether it was interrupted.
 * The last test goes round the contact and raises Working itself to check the particle effects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/particle_system.h"
#include "game/tools/tool.h"
#include "game/tools/tool_effects.h"
#include "game/tools/tools_controller.h"
#include "tools_fixture.h"

namespace game {
namespace {

using testing_support::kFrame;

// One drill's contact node at the origin and one issue volume that a test moves onto and off it.
class ToolContactTest : public testing_support::ToolsTest {
 protected:
  ToolContactTest() {
    runtime.Build([&](engine::Runtime& rt, engine::Transform*) -> engine::GameObject& {
      engine::GameObject& node = rt.CreateObject("DrillContact");
      node.SetLayer(engine::Layers::kTool);
      // 0.075 is the radius at each activation; contact lets it grow to twice that.
      capsule = &node.AddComponent<engine::CapsuleCollider>(0.075f, 0.3f, 2);
      capsule->SetTrigger(true);
      tool = &node.AddComponent<Tool>();
      tool->fixedIssue = ToothIssueDefinition::Plaque;
      return node;
    });
    issue = &runtime.CreateObject("Fragment");
    issue->AddComponent<engine::SphereCollider>(0.05f);
    MoveIssueAway();
    working = Tool::Working.Subscribe([this](bool on) { reports.push_back(on); });
  }
  void MoveIssueOnto() { issue->transform().SetPosition({0, 0, 0.1f}); }
  // Five units up is out of reach even of the fully grown capsule.
  void MoveIssueAway() { issue->transform().SetPosition({0, 5, 0}); }
  // Steps until the tool reports; the number of frames it took, or -1 after `limit` frames.
  int FramesUntilReport(int limit = 200) {
    // Compares the number of reports and not their value, so a start and a stop both end the wait.
    const std::size_t before = reports.size();
    for (int frame = 1; frame <= limit; ++frame) {
      runtime.Step(kFrame);
      if (reports.size() != before) return frame;
    }
    return -1;
  }

  engine::CapsuleCollider* capsule = nullptr;
  Tool* tool = nullptr;
  engine::GameObject* issue = nullptr;
  std::vector<bool> reports;
  engine::Subscription working;
};

TEST_F(ToolContactTest, TheCapsuleIsOnOnlyWhileTheToolIsActivated) {
  EXPECT_FALSE(capsule->Enabled()) << "off until the first activation";
  MoveIssueOnto();
  Frames(10);
  EXPECT_TRUE(reports.empty()) << "an inactive tool touches nothing";
  ToolsController::Activated.Raise(true);
  EXPECT_TRUE(capsule->Enabled());
  EXPECT_FLOAT_EQ(capsule->Radius(), 0.075f);
  ToolsController::Activated.Raise(false);
  EXPECT_FALSE(capsule->Enabled());
}

TEST_F(ToolContactTest, ASingleTouchWorksForATenthOfASecond) {
  ToolsController::Activated.Raise(true);
  MoveIssueOnto();
  ASSERT_GT(FramesUntilReport(), 0);
  EXPECT_EQ(reports, (std::vector<bool>{true}));
  MoveIssueAway();
  const int frames = FramesUntilReport();
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  // The last contact may come from the fixed step that the move-away frame still ran.
  EXPECT_GE(frames * kFrame, 0.1f - kFrame);
  // At 1/64 s a frame, the two limits together allow 6 to 8 frames.
  EXPECT_LE(frames * kFrame, 0.1f + 0.02f + kFrame);
}

TEST_F(ToolContactTest, ContactHoldsTheWorkAtEveryTimeScaleAndItStopsATenthOfASecondAfter) {
  // At a scale of 6 a frame lasts 0.09 s of game time, about as long as the hold itself.
  for (const float scale : {1.0f, 6.0f, 10.0f}) {
    engine::Time::SetTimeScale(scale);
    reports.clear();
    ToolsController::Activated.Raise(true);
    MoveIssueOnto();
    // The same two seconds of game time take 128 frames at scale 1, 21 at 6 and 12 at 10. At 10 a
    // frame lasts about 0.156 s, longer than the hold, so the work must not lapse between two
    // frames of contact.
    Frames(static_cast<int>(2 / (kFrame * scale)));
    EXPECT_EQ(reports, (std::vector<bool>{true})) << "two seconds of contact are one work, scale " << scale;
    MoveIssueAway();
    const int frames = FramesUntilReport();
    EXPECT_EQ(reports, (std::vector<bool>{true, false})) << scale;
    const float gameFrame = kFrame * scale;
    EXPECT_LE(frames * gameFrame, 0.1f + 0.02f + gameFrame) << scale;
  }
  // The time scale is global, so a value of 10 left behind would speed up later tests.
  engine::Time::SetTimeScale(1);
}

TEST_F(ToolContactTest, LiftingTheFingerStopsTheWorkOnThatFrame) {
  Press({500, 800});
  ToolsController::Activated.Raise(true);
  MoveIssueOnto();
  ASSERT_GT(FramesUntilReport(), 0);
  // The fragment is still in contact, so the stop comes from the lifted finger and not from a lost
  // touch.
  Lift();
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

TEST_F(ToolContactTest, AMinuteOfContactIsOneWorkWhileTheCapsuleGrowsToItsLimit) {
  ToolsController::Activated.Raise(true);
  MoveIssueOnto();
  ASSERT_GT(FramesUntilReport(), 0);
  const float first = capsule->Radius();
  EXPECT_GT(first, 0.075f);
  // One frame's share is 0.075 * 0.33 / 64, about 0.0004, and the limit leaves room for two of
  // them.
  EXPECT_LT(first, 0.075f + 0.075f * 0.33f * 2 * kFrame) << "it creeps, a small share of the gap per frame";
  Frames(60 * 64);
  EXPECT_EQ(reports, (std::vector<bool>{true}));
  EXPECT_NEAR(capsule->Radius(), 0.15f, 1e-4f);
  // Raised again without a false in between, so it is the activation itself that resets the
  // radius.
  ToolsController::Activated.Raise(true);
  EXPECT_FLOAT_EQ(capsule->Radius(), 0.075f) << "the next activation starts small again";
}

TEST_F(ToolContactTest, TheToolStaysPinnedToItsParent) {
  tool->transform().SetLocalPosition({0.3f, -0.2f, 1});
  tool->transform().SetLocalEulerAngles({10, 20, 30});
  Frames(1);
  EXPECT_EQ(tool->transform().LocalPosition(), engine::vec3::zero);
  EXPECT_NEAR(engine::Angle(tool->transform().LocalRotation(), engine::Identity()), 0, 1e-3f);
}

TEST_F(ToolContactTest, EveryEffectPlaysWhileAToolWorks) {
  std::vector<engine::ParticleSystem*> systems;
  // The effect type cannot be deduced from the name, which is why the calls below spell out
  // operator(). The particle system is put on the node before the effect.
  auto add = [&]<typename Effect>(const char* name) {
    engine::GameObject& node = runtime.CreateObject(name);
    systems.push_back(&node.AddComponent<engine::ParticleSystem>());
    node.AddComponent<Effect>();
  };
  add.operator()<ToolWaterEffect>("Water");
  add.operator()<ToolWorkingParticleSystemController>("Dust");
  add.operator()<GoldenerToolWorkingParticleSystemController>("Mist");
  Tool::Working.Raise(true);
  for (auto* system : systems) EXPECT_TRUE(system->IsEmitting()) << system->gameObject().Name();
  Tool::Working.Raise(false);
  for (auto* system : systems) EXPECT_FALSE(system->IsEmitting()) << system->gameObject().Name();
}

}  // namespace
}  // namespace game
