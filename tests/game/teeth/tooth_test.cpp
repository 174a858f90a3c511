// One tooth: its views through the build and the cleaning, the order of its announcements, and
// the distortion draws.
#include "game/teeth/tooth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/runtime.h"
#include "game/config/teeth_config.h"

namespace game {
namespace {

using enum ToothIssueDefinition;

// Builds a tooth and notes its announcements in events, so that comparing the whole list checks
// both their order and that none came twice.
class ToothTest : public ::testing::Test {
 protected:
  ToothTest() {
    tooth = &MakeTooth();
    _subs += Tooth::ReadyToClean.Subscribe([this](Tooth&, ToothIssueDefinition issue) { Note("Ready", issue); });
    _subs += Tooth::IssueFixed.Subscribe([this](Tooth& t, ToothIssueDefinition issue) {
      Note("IssueFixed", issue);
      // IssueFixed must reach its listeners while the tooth still counts as unfixed. Otherwise
      // this extra entry breaks the exact comparisons of events.
      if (!t.IsFixed()) return;
      events.push_back("already fixed during IssueFixed");
    });
    _subs += Tooth::ToothFixed.Subscribe([this](Tooth&) { events.push_back("ToothFixed"); });
  }

  // A tooth 21 at (1, 2, 3) with views 0 to 7: Destruction has none, as a short list may have.
  Tooth& MakeTooth() {
    engine::GameObject& made = runtime.Build([](engine::Runtime& rt, engine::Transform* parent) -> engine::GameObject& {
      engine::GameObject& object = rt.CreateObject("Tooth", parent);
      // A pose away from zero lets a test tell a return to the authored pose from a plain reset.
      object.transform().SetLocalPosition({1, 2, 3});
      object.transform().SetLocalEulerAngles({10, 20, 30});
      auto& t = object.AddComponent<Tooth>();
      t.toothId = 21;
      // A view's index is the value of the issue kind it belongs to, with 0 for the healthy tooth:
      // plaque 1, caries 2, decay 3, golden grill 4, braces 5, engravings 6, shape change 7.
      for (int k = 0; k < 8; ++k)
        t.issueObjects.push_back(&rt.CreateObject("View" + std::to_string(k), &object.transform()));
      return object;
    });
    return *made.GetComponent<Tooth>();
  }

  // The indices of the shown views, "0 2".
  std::string Shown() const {
    std::string out;
    for (std::size_t k = 0; k < tooth->issueObjects.size(); ++k)
      if (tooth->issueObjects[k]->ActiveSelf()) out += (out.empty() ? "" : " ") + std::to_string(k);
    return out;
  }
  void Note(const char* what, ToothIssueDefinition issue) {
    events.push_back(std::string(what) + " " + IssueName(issue));
  }

  engine::Runtime runtime;
  Tooth* tooth = nullptr;
  std::vector<std::string> events;

 private:
  // Declared last and so destroyed first, before the events that the handlers write to.
  engine::Subscriptions _subs;
};

struct ViewCase {
  std::vector<ToothIssueDefinition> issues;
  // While issues are added the healthy view stays up beside the first issue's view. WarmUp then
  // hides it for kinds that replace the tooth, such as decay, and keeps it for braces.
  const char* afterAdd;
  const char* afterWarmUp;
};

TEST_F(ToothTest, ViewsThroughTheBuild) {
  EXPECT_EQ(Shown(), "0") << "only the healthy view when created";
  const ViewCase cases[] = {
      {{Plaque, Caries}, "0 1", "1 2"},   // plaque over the tooth, then the caries view replaces it
      {{Decay, Engravings}, "0 3", "3"},  // decay hides the tooth; no engraving view at the build
      {{GoldenGrill, Engravings}, "0 4", "0 4"},
      {{Engravings}, "0 6", "6"},
      {{ShapeChange}, "0 7", "7"},
      {{Braces, Plaque}, "0 5", "0 5"},  // only the first issue shows its view
      {{None}, "0", "0"},
      {{Destruction}, "0", "0"},  // a kind beyond the list of views shows nothing
  };
  for (const ViewCase& c : cases) {
    tooth = &MakeTooth();
    for (const auto issue : c.issues) tooth->AddIssue(issue, "");
    EXPECT_EQ(Shown(), c.afterAdd) << IssueName(c.issues.front());
    tooth->WarmUp();
    EXPECT_EQ(Shown(), c.afterWarmUp) << IssueName(c.issues.front());
  }
}

TEST_F(ToothTest, CleaningSwapsViewsAndAnnouncesInOrder) {
  tooth->AddIssue(Plaque, "");
  tooth->AddIssue(Caries, "");
  tooth->WarmUp();

  tooth->MarkIssueAsReadyToClean(Plaque);
  EXPECT_EQ(Shown(), "1 2") << "nothing fixed yet: the views stay as built";
  EXPECT_TRUE(tooth->IsReadyToClean());
  tooth->MarkIssueAsFixed(Plaque);
  EXPECT_FALSE(tooth->IsReadyToClean());
  EXPECT_FALSE(tooth->CheckIfAffectedByIssue(Plaque));

  tooth->MarkIssueAsReadyToClean(Caries);
  EXPECT_EQ(Shown(), "2") << "the fixed plaque's view goes, the caries view stays";
  tooth->MarkIssueAsFixed(Caries);
  tooth->MarkIssueAsFixed(Caries);  // after the tooth is fixed, ignored

  // The last fix brings two events, the issue's before the tooth's. The repeated caries call
  // leaves no trace.
  EXPECT_EQ(events, (std::vector<std::string>{"Ready Plaque", "IssueFixed Plaque", "Ready Caries", "IssueFixed Caries",
                                              "ToothFixed"}));
}

TEST_F(ToothTest, FixingAnIssueTheToothDoesNotCarry) {
  tooth->AddIssue(Plaque, "");
  tooth->MarkIssueAsFixed(Caries);
  EXPECT_TRUE(events.empty()) << "an open issue remains, and Caries was never there";

  tooth->MarkIssueAsFixed(Plaque);
  tooth->MarkIssueAsFixed(Plaque);
  EXPECT_EQ(events, (std::vector<std::string>{"IssueFixed Plaque", "ToothFixed"}));
}

TEST_F(ToothTest, ToothWithoutIssuesBecomesFixedOnce) {
  // With no issue open, the first call already completes the tooth: ToothFixed comes without an
  // IssueFixed, and the second call finds nothing left to announce.
  tooth->MarkIssueAsFixed(Braces);
  tooth->MarkIssueAsFixed(Braces);
  EXPECT_EQ(events, (std::vector<std::string>{"ToothFixed"}));
}

TEST_F(ToothTest, ArgumentsBelongToTheFirstOpenIssueOfTheirKind) {
  tooth->AddIssue(Engravings, "heart");
  tooth->AddIssue(Engravings, "star");
  EXPECT_EQ(tooth->GetArgsForIssue(Engravings), "heart");
  EXPECT_EQ(tooth->GetArgsForIssue(Plaque), "");
  // Closes one issue of the kind, the one added first, so the arguments of the next one come to
  // light.
  tooth->MarkIssueAsFixed(Engravings);
  EXPECT_EQ(tooth->GetArgsForIssue(Engravings), "star");
}

TEST_F(ToothTest, DistortionDrawsInOrderAndScalesWithTheStage) {
  // The first three numbers limit the shift, the next three the rotation in degrees, and the last
  // pair the change of scale.
  const TeethConfig config{0.1f, 0.2f, 0.3f, 4, 5, 6, -0.05f, 0.05f, {}};
  const float d = 0.5f;
  // Takes the seven draws by hand: three for the rotation, three for the position and one for the
  // scale. SetUp has to make them in the same order from the same seed.
  engine::Random::InitState(77);
  float draws[7];
  for (int i = 0; i < 6; ++i) draws[i] = engine::Random::Range(-1.0f, 1.0f);
  // With d at 0.5 the scale lies between 0.975 and 1.025.
  draws[6] = engine::Random::Range(1 - 0.05f * d, 1 + 0.05f * d);
  // The number after the seven draws serves as a marker: SetUp must leave the generator at the
  // same place.
  const std::uint32_t nextAfter = engine::Random::NextUInt();

  const engine::Vector3 euler = tooth->transform().LocalEulerAngles();
  engine::Random::InitState(77);
  tooth->SetUp(config, d);
  EXPECT_EQ(engine::Random::NextUInt(), nextAfter) << "exactly seven draws";

  // A separate transform turns the expected angles into a rotation. The two are compared by the
  // angle between them, because different Euler triples can describe the same rotation.
  engine::Transform probe(tooth->gameObject());
  probe.SetLocalEulerAngles({euler.x + draws[0] * 4 * d, euler.y + draws[1] * 5 * d, euler.z + draws[2] * 6 * d});
  EXPECT_LT(engine::Angle(tooth->transform().LocalRotation(), probe.LocalRotation()), 1e-3f);
  const engine::Vector3 position = tooth->transform().LocalPosition();
  EXPECT_FLOAT_EQ(position.x, 1 + draws[3] * 0.1f * d);
  EXPECT_FLOAT_EQ(position.y, 2 + draws[4] * 0.2f * d);
  EXPECT_FLOAT_EQ(position.z, 3 + draws[5] * 0.3f * d);
  EXPECT_FLOAT_EQ(tooth->transform().LocalScale().y, draws[6]);

  const engine::Vector3 distorted = tooth->transform().LocalPosition();
  // At full strength the tooth would end up somewhere else if this call still had an effect.
  tooth->SetUp(config, 1);
  EXPECT_EQ(tooth->transform().LocalPosition(), distorted) << "a second SetUp leaves the tooth alone";

  tooth->RepairPositionAndRotationInstant();
  EXPECT_EQ(tooth->transform().LocalPosition(), engine::Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(tooth->transform().LocalScale().x, draws[6]) << "the scale change is never undone";
}

TEST_F(ToothTest, ZeroDistortionKeepsThePoseButStillDraws) {
  const TeethConfig config{1, 1, 1, 30, 30, 30, -0.5f, 0.5f, {}};
  engine::Random::InitState(5);
  // Relies on Value and Range moving the generator on by the same amount, so that any seven draws
  // lead to the same next number.
  for (int i = 0; i < 7; ++i) engine::Random::Value();
  const std::uint32_t nextAfter = engine::Random::NextUInt();
  const engine::Quaternion rotation = tooth->transform().LocalRotation();

  engine::Random::InitState(5);
  tooth->SetUp(config, 0);
  EXPECT_EQ(engine::Random::NextUInt(), nextAfter);
  EXPECT_EQ(tooth->transform().LocalPosition(), engine::Vector3(1, 2, 3));
  EXPECT_LT(engine::Angle(tooth->transform().LocalRotation(), rotation), 1e-3f);
  // The scale range shrinks to 1 - 0.5 * 0 up to 1 + 0.5 * 0, so the seventh draw can only give 1.
  EXPECT_EQ(tooth->transform().LocalScale(), engine::Vector3(1, 1, 1));
}

}  // namespace
}  // namespace game
