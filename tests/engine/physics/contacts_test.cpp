#include <functional>
#include <optional>

#include "physics_fixture.h"

namespace engine::physics_testing {
namespace {

using Contacts = PhysicsTest;

Journal Repeat(const std::string& line, int times) { return Journal(static_cast<std::size_t>(times), line); }

Journal Concat(std::initializer_list<Journal> parts) {
  Journal all;
  for (const Journal& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The tool's capsule (radius 0.15) slides 0.1 per step along a row of spheres (radius 0.3, one
// unit apart); it touches each sphere while their centres are less than 0.45 apart: 9 steps.
TEST_F(Contacts, ACapsuleSweepingARowGetsEnterOneStayPerStepAndExitFromEverySphere) {
  for (int i = 0; i < 3; ++i) Fragment("s" + std::to_string(i), {static_cast<float>(i), 0, 0}, 0.3f);
  CapsuleCollider& tool = ToolCapsule({-1, 0, 0}, 0.15f);
  for (int step = 0; step < 45; ++step) {
    tool.transform().SetPosition({-1.0f + 0.1f * static_cast<float>(step), 0, 0});
    Step();
  }
  Journal heardByTool;
  for (int i = 0; i < 3; ++i) {
    const std::string s = "s" + std::to_string(i);
    EXPECT_EQ(HeardBy(s), Concat({{s + " enter tool"}, Repeat(s + " stay tool", 8), {s + " exit tool"}})) << s;
    const Journal toolSide = Concat({{"tool enter " + s}, Repeat("tool stay " + s, 8), {"tool exit " + s}});
    heardByTool.insert(heardByTool.end(), toolSide.begin(), toolSide.end());
  }
  // The spheres are far enough apart that the tool is never in two at once.
  EXPECT_EQ(HeardBy("tool"), heardByTool);
}

TEST_F(Contacts, EveryEnabledComponentOfBothObjectsHearsTheContact) {
  SphereCollider& sphere = Fragment("s", {0, 0, 0}, 0.3f);
  sphere.gameObject().AddComponent<ContactLog>(journal);
  sphere.gameObject().AddComponent<ContactLog>(journal).SetEnabled(false);
  ToolCapsule({0, 0, 0}, 0.2f);
  Step();
  EXPECT_EQ(Count("s enter tool"), 2);
  EXPECT_EQ(Count("tool enter s"), 1);
}

// Every way of taking a collider out of the world mid-overlap ends its pairs at once.
TEST_F(Contacts, ACollidersLeavingMidOverlapSendsExitsAndNoFurtherStays) {
  struct Case {
    const char* name;
    std::function<void(Runtime&, SphereCollider&, CapsuleCollider&)> leave;
    std::optional<Journal> heardBySphere;  // unset where the sphere's own hearing is not defined
  };
  const Case cases[] = {
      {"sphere collider off", [](Runtime&, SphereCollider& s, CapsuleCollider&) { s.SetEnabled(false); },
       Journal{"s exit tool"}},
      {"tool capsule off", [](Runtime&, SphereCollider&, CapsuleCollider& t) { t.SetEnabled(false); },
       Journal{"s exit tool"}},
      {"sphere object hidden", [](Runtime&, SphereCollider& s, CapsuleCollider&) { s.gameObject().SetActive(false); },
       Journal{}},
      {"sphere destroyed", [](Runtime& r, SphereCollider& s, CapsuleCollider&) { r.DestroyImmediate(s.gameObject()); },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    SphereCollider& sphere = Fragment("s", {0, 0, 0}, 0.3f);
    CapsuleCollider& tool = ToolCapsule({0.2f, 0, 0}, 0.2f);
    Step(2);
    journal.clear();
    c.leave(runtime(), sphere, tool);
    EXPECT_EQ(HeardBy("tool"), Journal{"tool exit s"});
    if (c.heardBySphere) {
      EXPECT_EQ(HeardBy("s"), *c.heardBySphere);
    }
    journal.clear();
    Step(3);
    EXPECT_TRUE(journal.empty()) << journal.front();
  }
}

TEST_F(Contacts, ACapsuleGrownMidOverlapTouchesMoreSpheres) {
  for (int i = 0; i < 3; ++i) Fragment("s" + std::to_string(i), {static_cast<float>(i), 0, 0}, 0.3f);
  CapsuleCollider& tool = ToolCapsule({0, 0, 0}, 0.2f);
  Step(2);
  EXPECT_EQ(Count("tool enter s1"), 0);
  journal.clear();
  tool.SetRadius(0.75f);  // reaches 1.05 from its axis: the next sphere, not the one after
  Step();
  EXPECT_EQ(HeardBy("tool"), (Journal{"tool stay s0", "tool enter s1"}));
  EXPECT_EQ(HeardBy("s2"), Journal{});
}

TEST_F(Contacts, LayersDecideWhichFragmentsTouch) {
  struct Case {
    const char* name;
    bool fragmentsTouchFragments;
    bool toolTouchesFragments;
    bool fragmentsAreTriggers;
    long fragmentPairEnters;
    long toolEnters;
  };
  const Case cases[] = {
      {"default matrix, trigger pieces", true, true, true, 1, 2},
      {"fragments apart, trigger pieces", false, true, true, 0, 2},
      {"tool kept off fragments", true, false, true, 1, 0},
      {"solid kinematic fragments never meet", true, true, false, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    Layers::Reset();
    Layers::SetCollision(Layers::kFragments, Layers::kFragments, c.fragmentsTouchFragments);
    Layers::SetCollision(Layers::kTool, Layers::kFragments, c.toolTouchesFragments);
    Fragment("a", {0, 0, 0}, 0.3f).SetTrigger(c.fragmentsAreTriggers);
    Fragment("b", {0.4f, 0, 0}, 0.3f).SetTrigger(c.fragmentsAreTriggers);
    ToolCapsule({0.2f, 0, 0}, 0.1f);
    Step();
    EXPECT_EQ(Count("a enter b"), c.fragmentPairEnters);
    EXPECT_EQ(Count("tool enter a") + Count("tool enter b"), c.toolEnters);
  }
}

// Steps where nothing moves reuse the last pairs: the stays keep coming, and any change of a
// collider, even with every transform still, is seen at the next step as a move would be.
TEST_F(Contacts, AStillWorldKeepsTellingStaysAndAnyChangeCountsAsAMove) {
  constexpr int kOffLayer = 12;
  struct Case {
    const char* name;
    std::function<void(SphereCollider&, CapsuleCollider&)> change;
    Journal heardByTool;  // from the change to the end of the next step
  };
  const Case cases[] = {
      {"nothing", [](SphereCollider&, CapsuleCollider&) {}, {"tool stay s"}},
      {"sphere moved away",
       [](SphereCollider& s, CapsuleCollider&) {
         s.transform().SetPosition({3, 0, 0});
       },
       {"tool exit s"}},
      {"sphere shrunk out of reach", [](SphereCollider& s, CapsuleCollider&) { s.SetRadius(0.2f); }, {"tool exit s"}},
      {"sphere put on a layer the tool misses",
       [](SphereCollider& s, CapsuleCollider&) { s.gameObject().SetLayer(kOffLayer); },
       {"tool exit s"}},
      {"sphere switched off and on",
       [](SphereCollider& s, CapsuleCollider&) {
         s.SetEnabled(false);
         s.SetEnabled(true);
       },
       {"tool exit s", "tool enter s"}},
      {"tool no longer a trigger", [](SphereCollider&, CapsuleCollider& t) { t.SetTrigger(false); }, {"tool exit s"}},
      {"a sphere added inside the tool",
       [this](SphereCollider&, CapsuleCollider&) {
         Fragment("n", {0.45f, 0, 0}, 0.1f);
       },
       {"tool stay s", "tool enter n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    Layers::SetCollision(Layers::kTool, kOffLayer, false);
    SphereCollider& sphere = Fragment("s", {0, 0, 0}, 0.3f);
    CapsuleCollider& tool = ToolCapsule({0.45f, 0, 0}, 0.2f);
    Step(4);
    EXPECT_EQ(HeardBy("s"), Concat({{"s enter tool"}, Repeat("s stay tool", 3)}));
    journal.clear();
    c.change(sphere, tool);
    Step();
    EXPECT_EQ(HeardBy("tool"), c.heardByTool);
  }
}

// A stay hook that ends a later pair in a still step: that pair hears its exits at once (inside
// the hook) and no stay, and the pairs after it go on as usual.
TEST_F(Contacts, AStayHookEndingAnotherPairSkipsOnlyThatPair) {
  struct SwitchOffOnThirdStay : Component {
    Collider* target = nullptr;
    int stays = 0;
    void OnTriggerStay(Collider&) override {
      if (++stays == 3) target->SetEnabled(false);
    }
  };
  SphereCollider& s0 = Fragment("s0", {-0.2f, 0, 0}, 0.1f);
  SphereCollider& s1 = Fragment("s1", {0, 0, 0}, 0.1f);
  Fragment("s2", {0.2f, 0, 0}, 0.1f);
  ToolCapsule({0, 0, 0}, 0.5f);
  s0.gameObject().AddComponent<SwitchOffOnThirdStay>().target = &s1;
  Step(3);
  journal.clear();
  Step();
  EXPECT_EQ(journal,
            (Journal{"s0 stay tool", "s1 exit tool", "tool exit s1", "tool stay s0", "s2 stay tool", "tool stay s2"}));
}

TEST_F(Contacts, AMatrixChangedAfterCollidersExistAppliesFromTheNextStep) {
  Fragment("a", {0, 0, 0}, 0.3f);
  ToolCapsule({0, 0, 0}, 0.1f);
  Layers::SetCollision(Layers::kTool, Layers::kFragments, false);
  Step();
  EXPECT_EQ(Count("tool enter a"), 0);
  Layers::SetCollision(Layers::kTool, Layers::kFragments, true);
  Step();
  EXPECT_EQ(Count("tool enter a"), 1);
}

// Like a plaque fragment: worn for a few steps, then it flies off with its collider off.
class PeelOnThirdStay : public Component {
 public:
  void OnTriggerStay(Collider&) override {
    if (++_stays < 3) return;
    auto& body = *gameObject().GetComponent<Rigidbody>();
    body.SetKinematic(false);
    body.SetUseGravity(true);
    gameObject().GetComponent<Collider>()->SetEnabled(false);
    body.AddForce({0, 2, 0}, ForceMode::VelocityChange);
  }

 private:
  int _stays = 0;
};

TEST_F(Contacts, AFragmentSwitchedOffInItsOwnStayHearsNoMoreAndFliesOff) {
  SphereCollider& fragment = Fragment("s", {0, 0, 0}, 0.3f);
  fragment.gameObject().AddComponent<PeelOnThirdStay>();
  ToolCapsule({0, 0, 0}, 0.2f);
  Step(10);
  EXPECT_EQ(HeardBy("s"), Concat({{"s enter tool"}, Repeat("s stay tool", 3), {"s exit tool"}}));
  EXPECT_EQ(Count("tool stay s"), 2);  // the fragment hears first; it was gone before the tool heard
  EXPECT_GT(fragment.transform().Position().y, 0.05f);
}

// Hooks that destroy, as the tooth mechanics do when a piece is finished.
class DestroyOnEnter : public Component {
 public:
  enum class Target { SelfNow, SelfAtEndOfFrame, OtherNow };
  explicit DestroyOnEnter(Target target) : _target(target) {}
  void OnTriggerEnter(Collider& other) override {
    Runtime& runtime = gameObject().runtime();
    switch (_target) {
      case Target::SelfNow:
        runtime.DestroyImmediate(gameObject());
        break;
      case Target::SelfAtEndOfFrame:
        runtime.Destroy(gameObject());
        break;
      case Target::OtherNow:
        runtime.DestroyImmediate(other.gameObject());
        break;
    }
  }

 private:
  Target _target;
};

TEST_F(Contacts, DestroyingInsideATriggerHookIsSafe) {
  struct Case {
    const char* name;
    DestroyOnEnter::Target target;
    long laterStays;  // between the tool and the sphere that is left, both sides, over two steps
  };
  const Case cases[] = {
      {"its own object at once", DestroyOnEnter::Target::SelfNow, 4},
      {"its own object at the end of the frame", DestroyOnEnter::Target::SelfAtEndOfFrame, 4},
      {"the other object (the tool) at once", DestroyOnEnter::Target::OtherNow, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    SphereCollider& first = Fragment("s0", {0, 0, 0}, 0.3f);
    first.gameObject().AddComponent<DestroyOnEnter>(c.target);
    Fragment("s1", {0.5f, 0, 0}, 0.3f);
    ToolCapsule({0.25f, 0, 0}, 0.1f);
    const std::size_t before = runtime().ObjectCount();
    Step();
    EXPECT_EQ(runtime().ObjectCount(), before - 1);
    EXPECT_EQ(Count("s0 enter tool"), 1);
    journal.clear();
    Step(2);
    EXPECT_EQ(Count("tool stay s1") + Count("s1 stay tool"), c.laterStays);
    EXPECT_EQ(static_cast<long>(journal.size()), c.laterStays) << "nothing else is heard";
  }
}

// A hook that asks the world questions and moves another object while the step tells its contacts.
class QueryAndMove : public Component {
 public:
  Transform* toMove = nullptr;
  std::size_t seen = 0;
  void OnTriggerStay(Collider&) override {
    seen = Physics::OverlapSphere(transform().Position(), 5.0f).size();
    Physics::Raycast(transform().Position(), vec3::right, 10.0f);
    if (toMove) toMove->SetPosition({50, 0, 0});
  }
};

TEST_F(Contacts, HooksMayQueryAndMoveObjectsDuringTheStep) {
  SphereCollider& s0 = Fragment("s0", {0, 0, 0}, 0.3f);
  Fragment("s1", {0.3f, 0, 0}, 0.3f);
  SphereCollider& s2 = Fragment("s2", {0.6f, 0, 0}, 0.3f);
  ToolCapsule({0.3f, 0, 0}, 0.2f);
  auto& hook = s0.gameObject().AddComponent<QueryAndMove>();
  Step();
  hook.toMove = &s2.transform();
  journal.clear();
  Step();
  EXPECT_EQ(hook.seen, 4u);
  EXPECT_EQ(Count("tool stay s0") + Count("tool stay s1") + Count("tool stay s2"), 3);
  journal.clear();
  Step();
  EXPECT_EQ(Count("tool exit s2"), 1);
  EXPECT_EQ(Count("tool stay s0") + Count("tool stay s1"), 2);
}

class CollisionProbe : public Component {
 public:
  std::vector<Collision> heard;
  void OnCollisionEnter(const Collision& collision) override { heard.push_back(collision); }
};

TEST_F(Contacts, ASimulatedBodyHittingASolidGetsOneCollisionEnterOnBothSides) {
  GameObject& floor = Object("floor", {0, 0, 0});
  floor.AddComponent<BoxCollider>(Vector3{4, 1, 4});
  auto& floorProbe = floor.AddComponent<CollisionProbe>();
  GameObject& ball = Object("ball", {0, 2, 0});
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<SphereCollider>(0.25f);
  auto& ballProbe = ball.AddComponent<CollisionProbe>();
  Step(40);  // falls onto the floor's top at 0.5 after about 0.5 s, and on through it
  ASSERT_EQ(ballProbe.heard.size(), 1u);
  ASSERT_EQ(floorProbe.heard.size(), 1u);
  EXPECT_EQ(ballProbe.heard[0].collider, floor.GetComponent<Collider>());
  EXPECT_EQ(floorProbe.heard[0].rigidbody, ball.GetComponent<Rigidbody>());
  EXPECT_NEAR(ballProbe.heard[0].normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(floorProbe.heard[0].normal.y, -1.0f, 1e-4f);
  EXPECT_LT(ballProbe.heard[0].relativeVelocity.y, -3.0f);
  EXPECT_NEAR(ballProbe.heard[0].point.y, 0.5f, 0.25f);
}

// Bullet only moves bodies: two simulated bodies crossing each other keep their paths, whatever
// their shapes, and each pair is still heard once through the colliders.
TEST_F(Contacts, SimulatedBodiesCrossingEachOtherKeepTheirPathsAndHearTheContact) {
  enum class Shape { Sphere, Capsule, Box };
  const std::pair<Shape, Shape> pairs[] = {
      {Shape::Sphere, Shape::Sphere},  {Shape::Sphere, Shape::Box}, {Shape::Capsule, Shape::Box},
      {Shape::Capsule, Shape::Sphere}, {Shape::Box, Shape::Box},    {Shape::Capsule, Shape::Capsule},
  };
  for (const auto& [shapeA, shapeB] : pairs) {
    const char* names[] = {"sphere", "capsule", "box"};
    SCOPED_TRACE(std::string(names[static_cast<int>(shapeA)]) + " with " + names[static_cast<int>(shapeB)]);
    NewScene();
    auto body = [&](const char* name, Shape shape, float x, float speed) -> CollisionProbe& {
      GameObject& object = Object(name, {x, 1, 0});
      auto& rigidbody = object.AddComponent<Rigidbody>();
      rigidbody.SetUseGravity(false);
      rigidbody.SetVelocity({speed, 0, 0});
      if (shape == Shape::Sphere) object.AddComponent<SphereCollider>(0.25f);
      if (shape == Shape::Capsule) object.AddComponent<CapsuleCollider>(0.2f, 0.8f);
      if (shape == Shape::Box) object.AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
      return object.AddComponent<CollisionProbe>();
    };
    CollisionProbe& a = body("a", shapeA, -1, 1);
    CollisionProbe& b = body("b", shapeB, 1, -1);
    Step(100);  // two seconds: they meet at the middle after one and part again
    EXPECT_NEAR(a.transform().Position().x, 1, 1e-4f);
    EXPECT_NEAR(b.transform().Position().x, -1, 1e-4f);
    EXPECT_NEAR(a.transform().Position().y, 1, 1e-4f);
    ASSERT_EQ(a.heard.size(), 1u);
    ASSERT_EQ(b.heard.size(), 1u);
    EXPECT_EQ(a.heard[0].rigidbody, b.gameObject().GetComponent<Rigidbody>());
    EXPECT_NEAR(a.heard[0].relativeVelocity.x, 2, 1e-4f);
  }
}

TEST_F(Contacts, KinematicSolidsMeetingStaticSolidsAreNotAContact) {
  GameObject& floor = Object("floor", {0, 0, 0});
  floor.AddComponent<BoxCollider>();
  auto& probe = floor.AddComponent<CollisionProbe>();
  Fragment("s", {0, 0, 0}, 0.3f, Layers::kDefault);
  Step(2);
  EXPECT_TRUE(probe.heard.empty());
}

}  // namespace
}  // namespace engine::physics_testing
