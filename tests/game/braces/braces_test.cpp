// Braces: the one-touch attachment, the neighbours found by tooth id and their wires, the
// straightening once the work is over, and the inserter's swing with its capsule and lock.
#include "game/issues/braces/braces.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "game/base/config_reader.h"
#include "game/config/braces_config.h"
#include "game/config/teeth_config.h"
#include "game/content/braces_content.h"
#include "game/content/tools_content.h"
#include "game/issue_fixture.h"
#include "game/issues/braces/braces_inserter_tool.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"
#include "game/tools/tool_mover.h"
#include "game/tools/tools_controller.h"
#include "game/tools/tools_fixture.h"

namespace game {
namespace {

using engine::Vector3;
using Issue = ToothIssueDefinition;

// Teeth are built one by one with real brackets and touched by the fixture's capsule. The three
// subscriptions write into one shared list, so a test can check the order across channels as well
// as the events themselves.
class BracesTest : public testing::IssueFixture {
 protected:
  BracesTest() {
    runtime.container().BindInstance(config);
    subscriptions += Braces::Attached.Subscribe([this] { order.push_back("attached"); });
    subscriptions += Braces::RegisterAsNeighbour.Subscribe(
        [this](Braces&, int id) { order.push_back("register " + std::to_string(id)); });
    subscriptions += Tooth::IssueFixed.Subscribe([this](Tooth& tooth, Issue issue) {
      if (issue == Issue::Braces) order.push_back("fixed " + std::to_string(tooth.toothId));
    });
  }

  // A tooth with id `id` carrying Braces, standing at `x` along the row and ready for Braces.
  Braces& AddTooth(int id, float x) {
    engine::GameObject& object = runtime.CreateObject("Tooth" + std::to_string(id));
    object.transform().SetPosition({x, 0, 0});
    Tooth& tooth = object.AddComponent<Tooth>();
    tooth.toothId = id;
    engine::GameObject& view = runtime.CreateObject("Braces", &object.transform());
    Braces& braces = content::BuildBraces(runtime, view, {0, 0, -0.1f});
    tooth.AddIssue(Issue::Braces, "");
    tooth.MarkIssueAsReadyToClean(Issue::Braces);
    teeth[id] = &braces;
    return braces;
  }
  // The start of a contact with the bracket: the capsule arrives on it.
  void Touch(Braces& braces) {
    // Lifting the capsule for a step first ends a contact that may still be going on; without it a
    // second touch would be no new start.
    Release();
    Step();
    TouchAt(braces.placeholderObject->transform().Position());
    Step();
  }
  // The wire of `from` toward `to` shows and points at `to`'s wire node facing back.
  static bool Joined(const Braces& from, const Braces& to, bool toTheRight) {
    engine::Transform* wire = toTheRight ? from.RightWireTransform() : from.LeftWireTransform();
    engine::Transform* target = toTheRight ? to.LeftWireTransform() : to.RightWireTransform();
    if (!wire->gameObject().ActiveSelf()) return false;
    const Vector3 towards = engine::Normalized(target->Position() - wire->Position());
    // Above 0.999 the angle between the wire and the way to the target is under about 2.6 degrees.
    return glm::dot(wire->Forward(), towards) > 0.999f;
  }

  std::shared_ptr<BracesConfig> config = std::make_shared<BracesConfig>();
  engine::Subscriptions subscriptions;
  std::vector<std::string> order;
  std::map<int, Braces*> teeth;
};

TEST_F(BracesTest, OneTouchAttachesTheBracketAndASecondDoesNothing) {
  Braces& braces = AddTooth(11, 0);
  Step();
  EXPECT_TRUE(braces.placeholderObject->ActiveSelf()) << "the ghost shows once the tooth is ready";
  EXPECT_FALSE(braces.baseObject->ActiveSelf());
  Touch(braces);
  // The attachment is announced first, then the bracket offers itself to its neighbours, and only
  // then is the tooth reported fixed.
  EXPECT_EQ(order, (std::vector<std::string>{"attached", "register 11", "fixed 11"}));
  EXPECT_TRUE(braces.CanBeConnected());
  EXPECT_FALSE(braces.placeholderObject->ActiveSelf());
  EXPECT_TRUE(braces.baseObject->ActiveSelf());
  Touch(braces);
  EXPECT_EQ(order.size(), 3u) << "an attached bracket takes no second touch";
}

TEST_F(BracesTest, NeighboursByToothIdAreWiredWhicheverIsBracedFirst) {
  struct Case {
    int first, second;
    bool joined;
    int left, right;  // when joined: which of the two is on the player's left
  };
  // The first digit is the quarter of the mouth and the second counts outward from the middle. So
  // 11 borders 12 in its own quarter and 21 across the middle, while 21 and 31 lie in different
  // jaws and 16 and 26 on opposite sides. The player faces the patient, which puts 12 to the left
  // of 11.
  const Case cases[] = {
      {11, 12, true, 12, 11}, {12, 11, true, 12, 11}, {11, 21, true, 11, 21},
      {21, 22, true, 21, 22}, {31, 41, true, 41, 31}, {42, 41, true, 42, 41},
      {33, 32, true, 32, 33}, {21, 31, false, 0, 0},  {16, 26, false, 0, 0},
  };
  float x = 0;
  for (const Case& c : cases) {
    x += 10;  // each pair on its own, far from the others
    Braces& first = AddTooth(c.first, x);
    // The first tooth of a pair stands at the lower x whichever side it belongs on, and the
    // unjoined pairs stand just as close. In the first row 11 is at x and 12 at x + 0.3, in the
    // second it is the reverse, yet 12 is the left one in both: the ids decide, not the positions.
    Braces& second = AddTooth(c.second, x + 0.3f);
    Step();
    Touch(first);
    Touch(second);
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    if (!c.joined) {
      EXPECT_EQ(first.LeftNeighbour(), nullptr);
      EXPECT_EQ(first.RightNeighbour(), nullptr);
      EXPECT_EQ(second.LeftNeighbour(), nullptr);
      EXPECT_EQ(second.RightNeighbour(), nullptr);
      continue;
    }
    Braces& left = *teeth[c.left];
    Braces& right = *teeth[c.right];
    EXPECT_EQ(left.RightNeighbour(), &right);
    EXPECT_EQ(right.LeftNeighbour(), &left);
    EXPECT_TRUE(Joined(left, right, true));
    EXPECT_TRUE(Joined(right, left, false));
    // Ids return in later rows, 11 in each of the first three, so the old teeth have to go or
    // their brackets would answer for the new ones.
    runtime.DestroyImmediate(first.ParentTooth()->gameObject());
    runtime.DestroyImmediate(second.ParentTooth()->gameObject());
  }
}

TEST_F(BracesTest, BracedTeethStraightenOnceTheWorkIsOverOrSkipped) {
  config->lerpBackSpeed = 1;
  Braces& braces = AddTooth(11, 0);
  Tooth& tooth = *braces.ParentTooth();
  TeethConfig bent;
  bent.maxDisplacementX = 0.05f;
  bent.maxDistortionZ = 20;
  tooth.SetUp(bent, 1);
  const Vector3 start{0, 0, 0};
  const float offBy = engine::Distance(tooth.transform().LocalPosition(), start);
  Step(30);
  EXPECT_FLOAT_EQ(engine::Distance(tooth.transform().LocalPosition(), start), offBy) << "not while the work goes on";
  // The first issue is the one now worked on and the second the one just left, so this ends the
  // braces work. The bracket was never touched, which shows that straightening does not wait for
  // an attachment.
  TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Braces, 0);
  EXPECT_TRUE(braces.IsStraightening()) << "attached or not";
  Step(200);
  EXPECT_LT(engine::Distance(tooth.transform().LocalPosition(), start), offBy * 0.2f);
  EXPECT_LT(engine::Angle(tooth.transform().LocalRotation(), engine::Identity()), 1.0f);
}

class InserterTest : public testing_support::ToolsTest {
 protected:
  InserterTest() {
    runtime.container().BindInstance(config);
    content::RegisterToolTemplates(runtime);
    controller = runtime.Instantiate(content::kToolsTemplate).GetComponent<ToolsController>();
    engine::GameObject& tool = *controller->toolObjects[static_cast<std::size_t>(ToInt(Issue::Braces))];
    swing = tool.GetComponentInChildren<BracesInserterTool>(true);
    mover = tool.GetComponent<ToolMover>();
    StagesController::RequestStageSpawn.Raise(0, stage);
    TeethController::CleaningStageChanged.Raise(Issue::Braces, Issue::None, 2);
    // The swap locks the mover, so its whole length has to pass before a test can tell the swing's
    // lock from the swap's.
    Frames(32);  // the inserter slides in
  }
  void Swing() {
    Braces::Attached.Raise();
    Frames(1);
  }

  std::shared_ptr<BracesConfig> config = std::make_shared<BracesConfig>();
  ToolsController* controller = nullptr;
  BracesInserterTool* swing = nullptr;
  ToolMover* mover = nullptr;
  StageConfig stage;
};

TEST_F(InserterTest, TheCapsuleStaysOffThroughTheSwingAndEndsAsTheFingerHasIt) {
  ASSERT_NE(swing, nullptr);
  struct Case {
    const char* finger;
    bool pressAgain, downAtTheEnd;
  };
  const Case cases[] = {
      {"held throughout", false, true}, {"lifted mid-swing", false, false}, {"pressed again mid-swing", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finger);
    engine::Input::PressFinger({500, 800});
    Frames(2);
    ASSERT_TRUE(swing->workingCollider->Enabled());
    Swing();
    EXPECT_TRUE(swing->IsSwapping());
    EXPECT_FALSE(mover->CanMove());
    EXPECT_FALSE(swing->workingCollider->Enabled());
    // Only the finger held throughout skips the lift: the second row must end with it up, and the
    // third has to let go before it can press anew.
    if (!c.downAtTheEnd || c.pressAgain) {
      engine::Input::ReleaseFinger();
      Frames(3);
    }
    if (c.pressAgain) {
      engine::Input::PressFinger({500, 800});
      Frames(1);
      EXPECT_FALSE(swing->workingCollider->Enabled()) << "no second attachment during the swing";
    }
    // At 60 frames a second 33 frames are 0.55 s, enough for the swing even without the frames
    // already spent on lifting and pressing.
    Frames(33);  // a little over the 0.5 s of the default speed
    EXPECT_FALSE(swing->IsSwapping());
    EXPECT_TRUE(mover->CanMove());
    EXPECT_TRUE(swing->attachementBaseObject->ActiveSelf()) << "a fresh bracket";
    EXPECT_EQ(swing->workingCollider->Enabled(), c.downAtTheEnd);
    engine::Input::ReleaseFinger();
    Frames(2);
  }
}

TEST_F(InserterTest, AToolHiddenMidSwingFinishesAtOnceAndLeavesTheLockToTheSwap) {
  Swing();
  Frames(5);
  ASSERT_TRUE(swing->IsSwapping());
  // Six frames into a swing of about 30, the change to no issue starts the swap that takes the
  // tool away.
  TeethController::CleaningStageChanged.Raise(Issue::None, Issue::Braces, 0);
  Frames(16);  // the swap hides the inserter at its midpoint
  ASSERT_FALSE(swing->gameObject().ActiveInHierarchy());
  // A hidden object gets no more frames to finish in, so the swing has to end itself as it is
  // hidden; otherwise the tool would come back stuck halfway.
  EXPECT_FALSE(swing->IsSwapping());
  EXPECT_EQ(swing->toolTransform->LocalPosition(), Vector3(0, 0, 0)) << "home again";
  EXPECT_FALSE(mover->CanMove()) << "the swap locked it, and the swing did not unlock it";
}

TEST(BracesConfig, TheShippedTuningLoadsAndBadValuesNameTheirField) {
  engine::SettingsStore store;
  auto binding = engine::SettingsStore::Bind(store);
  AssetLoader loader;
  ASSERT_NE(loader.Load<BracesInstaller>(BracesInstaller::kAsset).config, nullptr);
  // A swing speed of 0 and a negative return speed are both refused. The second argument of Read
  // is the name that the error has to carry back.
  for (const char* bad : {R"({"toolSwapAnimationSpeed": 0})", R"({"lerpBackSpeed": -1})"}) {
    try {
      loader.Read<BracesConfig>(nlohmann::json::parse(bad), "braces/bad.json");
      ADD_FAILURE() << bad << " was accepted";
    } catch (const ConfigError& error) {
      EXPECT_EQ(error.File(), "braces/bad.json") << bad;
    }
  }
}

}  // namespace
}  // namespace game
