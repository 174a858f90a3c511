/*
 * Checks the order and timing of component hooks, deferred destruction, lookups, templates, scenes
 * and the container. Most tests give Recorder components a shared journal, step the runtime by
 * hand and compare the entries, written as name.Hook, with an expected list. Changes made from
 * outside a frame, such as activating an object, show in the journal at once, while Start and the
 * updates wait for a step and Destroy waits for its end. The journal is declared before the
 * runtime in these tests because hooks still write to it during teardown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "recorder.h"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::kFrame60;
using testing_support::Recorder;

// Only the hooks named here are kept, so frame-by-frame noise does not hide the order under test.
Journal Only(const Journal& journal, std::initializer_list<const char*> hooks) {
  Journal kept;
  for (const auto& entry : journal)
    for (const char* hook : hooks)
      if (entry.ends_with(std::string(".") + hook)) kept.push_back(entry);
  return kept;
}

TEST(Lifecycle, TwoObjectsBuiltInOneFrameAllWakeBeforeAnyStarts) {
  Journal journal;  // outlives the runtime, which still reports while it tears down
  Runtime runtime;
  // Build holds back waking until the whole template exists, then wakes one object after another,
  // with Awake and OnEnable together. Start differs: both have started before either gets its
  // Update.
  runtime.Build([&](Runtime& rt, Transform*) -> GameObject& {
    GameObject& a = rt.CreateObject("a");
    a.AddComponent<Recorder>(journal, "a");
    GameObject& b = rt.CreateObject("b");
    b.AddComponent<Recorder>(journal, "b");
    EXPECT_TRUE(journal.empty()) << "nothing wakes while the template is built";
    return a;
  });
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  runtime.Step(kFrame60);
  EXPECT_EQ(Only(journal, {"Start", "Update", "LateUpdate"}),
            (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, FixedStepsRunBeforeUpdateAtTheFixedRate) {
  Journal journal;  // outlives the runtime, which still reports while it tears down
  Runtime runtime;
  runtime.CreateObject("a").AddComponent<Recorder>(journal, "a");
  // One second in 60 frames against steps of 0.02 gives 50, so some frames run no fixed step.
  for (int i = 0; i < 60; ++i) runtime.Step(kFrame60);
  const Journal fixed = Only(journal, {"FixedUpdate"});
  EXPECT_EQ(fixed.size(), 50u) << "one second at 0.02 s per step";
  journal.clear();
  // 0.05 / 0.02 is 2.5, so two steps run, both ahead of the frame's single Update.
  runtime.Step(0.05f);  // two steps owed, half a step carried over
  EXPECT_EQ(Only(journal, {"FixedUpdate", "Update"}), (Journal{"a.FixedUpdate", "a.FixedUpdate", "a.Update"}));
}

TEST(Lifecycle, AHugeTimeScaleRunsAtMostTheCappedFixedStepsEachFrame) {
  // Rounded because the division may land just below a whole number, and plain truncation would
  // then lose a step.
  const auto capped = static_cast<std::size_t>(std::lround(Runtime::kMaxFixedSecondsPerFrame / Time::kFixedStep));
  for (const float scale : {1e9f, std::numeric_limits<float>::infinity()}) {
    Journal journal;
    Runtime runtime;
    runtime.CreateObject("a").AddComponent<Recorder>(journal, "a");
    Time::SetTimeScale(scale);
    // The second frame shows that time beyond the cap is not saved up to add further steps.
    for (int frame = 0; frame < 2; ++frame) {
      journal.clear();
      runtime.Step(kFrame60);
      EXPECT_EQ(Only(journal, {"FixedUpdate"}).size(), capped) << "scale " << scale << ", frame " << frame;
    }
    // Infinity times zero is NaN, which would spoil any time it was added to.
    runtime.Step(0);  // an infinite scale times no time must not leave the steps stuck
    Time::SetTimeScale(1);
    journal.clear();
    // Back at normal scale, exactly the two steps due for 0.05 show that no backlog is left from
    // the huge scale.
    runtime.Step(0.05f);
    EXPECT_EQ(Only(journal, {"FixedUpdate"}).size(), 2u) << "scale " << scale;
  }
}

TEST(Lifecycle, AComponentAddedDuringUpdateStartsOnTheNextFrame) {
  Journal journal;  // outlives the runtime, which still reports while it tears down
  Runtime runtime;
  struct Spawner : Component {
    Journal* journal;
    bool done = false;
    explicit Spawner(Journal& j) : journal(&j) {}
    void Update() override {
      // Spawns once only, so the journal holds a single late object.
      if (done) return;
      done = true;
      gameObject().runtime().CreateObject("late").AddComponent<Recorder>(*journal, "late");
    }
  };
  runtime.CreateObject("spawner").AddComponent<Spawner>(journal);
  runtime.Step(kFrame60);
  // Awake and OnEnable ran inside AddComponent, in the middle of the update pass; Start and Update
  // are left for the next frame.
  EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
  runtime.Step(kFrame60);
  EXPECT_EQ(Only(journal, {"Start", "Update"}), (Journal{"late.Start", "late.Update"}));
}

TEST(Lifecycle, InactiveObjectsGetNoUpdateAndWakeWhenFirstActivated) {
  Journal journal;  // outlives the runtime, which still reports while it tears down
  Runtime runtime;
  GameObject& parent = runtime.CreateObject("parent");
  // Deactivated before the child exists, so the child is inactive through its parent and adding
  // the recorder does not wake it.
  parent.SetActive(false);
  GameObject& child = runtime.CreateObject("child", &parent.transform());
  child.AddComponent<Recorder>(journal, "child");
  runtime.Step(kFrame60);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  // Waking happens within SetActive, before any step.
  EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable"}));
  runtime.Step(kFrame60);
  parent.SetActive(false);
  // This step adds no second Update to the list below, only the OnDisable that came from
  // SetActive.
  runtime.Step(kFrame60);
  EXPECT_EQ(Only(journal, {"Start", "Update", "OnDisable"}),
            (Journal{"child.Start", "child.Update", "child.OnDisable"}));
}

TEST(Lifecycle, ADisabledComponentSkipsUpdateUntilEnabledAgain) {
  Journal journal;  // outlives the runtime, which still reports while it tears down
  Runtime runtime;
  auto& recorder = runtime.CreateObject("a").AddComponent<Recorder>(journal, "a");
  runtime.Step(kFrame60);
  recorder.SetEnabled(false);
  // The step with the component off leaves no Update between OnDisable and the second OnEnable.
  runtime.Step(kFrame60);
  recorder.SetEnabled(true);
  runtime.Step(kFrame60);
  EXPECT_EQ(Only(journal, {"Update", "OnDisable", "OnEnable"}),
            (Journal{"a.OnEnable", "a.Update", "a.OnDisable", "a.OnEnable", "a.Update"}));
}

TEST(Destroy, TakesEffectAtTheEndOfTheFrameAndTakesTheChildren) {
  Journal journal;  // outlives the runtime, which still reports while it tears down
  Runtime runtime;
  GameObject& parent = runtime.CreateObject("parent");
  parent.AddComponent<Recorder>(journal, "parent");
  runtime.CreateObject("child", &parent.transform()).AddComponent<Recorder>(journal, "child");
  struct Killer : Component {
    GameObject* target;
    explicit Killer(GameObject& t) : target(&t) {}
    void Update() override {
      // The pointer is cleared in the same statement, so a later Update cannot use an object that
      // is gone.
      if (target) Destroy(*std::exchange(target, nullptr));
    }
  };
  // Created last, so parent and child come before it in the update order.
  runtime.CreateObject("killer").AddComponent<Killer>(parent);
  runtime.Step(kFrame60);
  // Only the killer is left. Teardown goes from parent to child, each finishing OnDisable and
  // OnDestroy before the next begins.
  EXPECT_EQ(runtime.ObjectCount(), 1u);
  // Both ran their Update in the frame of the destroy, then went.
  EXPECT_EQ(Only(journal, {"Update", "OnDisable", "OnDestroy"}),
            (Journal{"parent.Update", "child.Update", "parent.OnDisable", "parent.OnDestroy", "child.OnDisable",
                     "child.OnDestroy"}));
  EXPECT_EQ(runtime.Find("child"), nullptr);
}

TEST(Destroy, ADelayedDestroyWaitsItsGameTime) {
  Runtime runtime;
  GameObject& object = runtime.CreateObject("doomed");
  runtime.Step(kFrame60);
  runtime.Destroy(object, 0.15f);
  int frames = 0;
  // The limit of 100 ends the loop if the object never goes. The delay of 0.15 seconds at 1/60 per
  // frame should take 9.
  while (runtime.Find("doomed") != nullptr && frames < 100) {
    runtime.Step(kFrame60);
    ++frames;
  }
  EXPECT_EQ(frames, 9);
}

TEST(Destroy, DestroyingAComponentLeavesItsObject) {
  Journal journal;  // outlives the runtime, which still reports while it tears down
  Runtime runtime;
  GameObject& object = runtime.CreateObject("a");
  auto& recorder = object.AddComponent<Recorder>(journal, "a");
  runtime.Destroy(recorder);
  EXPECT_NE(object.GetComponent<Recorder>(), nullptr) << "still there until the frame ends";
  runtime.Step(kFrame60);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Only(journal, {"OnDestroy"}), (Journal{"a.OnDestroy"}));
}

TEST(Destroy, TheRuntimeDestroysEverythingWhenItEnds) {
  Journal journal;
  {
    // The inner scope ends the runtime while the journal is still there to be read.
    Runtime runtime;
    runtime.CreateObject("a").AddComponent<Recorder>(journal, "a");
  }
  EXPECT_EQ(Only(journal, {"OnDestroy"}), (Journal{"a.OnDestroy"}));
}

TEST(Find, ComponentsOnChildrenAndParents) {
  Journal journal;  // outlives the runtime, which still reports while it tears down
  Runtime runtime;
  GameObject& root = runtime.CreateObject("root");
  GameObject& middle = runtime.CreateObject("middle", &root.transform());
  GameObject& leaf = runtime.CreateObject("leaf", &middle.transform());
  auto& deep = leaf.AddComponent<Recorder>(journal, "leaf");
  auto& top = root.AddComponent<Recorder>(journal, "root");
  // Searches in both directions begin with the object itself: root and leaf find their own
  // recorder, and middle, which has none, finds leaf's below and root's above.
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &top);
  EXPECT_EQ(middle.GetComponentInChildren<Recorder>(), &deep);
  EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &deep);
  EXPECT_EQ(middle.GetComponentInParent<Recorder>(), &top);
  // Turns leaf off as well, through its parent. The plain search then skips it, and passing true
  // brings it back.
  middle.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(root.transform().Find("middle/leaf"), &leaf.transform());
  EXPECT_EQ(root.transform().Find("middle/nothing"), nullptr);
}

// Lookups go by class: a base class finds every component derived from it, in the object's order,
// and never a sibling class; asked again on other objects, the answers stay the same.
TEST(Find, ComponentsByBaseClassAndNotBySiblingClass) {
  struct Tool : Component {};
  struct Drill : Tool {};
  struct Brush final : Tool {};
  struct Note : Component {};
  Runtime runtime;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    GameObject& object = runtime.CreateObject("tools");
    auto& note = object.AddComponent<Note>();
    auto& brush = object.AddComponent<Brush>();
    auto& drill = object.AddComponent<Drill>();
    // Every component matches the base class, so the first one added is returned.
    EXPECT_EQ(object.GetComponent<Component>(), &note);
    EXPECT_EQ(object.GetComponent<Tool>(), &brush);
    EXPECT_EQ(object.GetComponent<Drill>(), &drill);
    EXPECT_EQ(object.GetComponents<Tool>(), (std::vector<Tool*>{&brush, &drill}));
    GameObject& bare = runtime.CreateObject("drill only");
    bare.AddComponent<Drill>();
    // Drill and Brush share the base Tool, but neither may answer for the other.
    EXPECT_EQ(bare.GetComponent<Brush>(), nullptr);
    EXPECT_EQ(bare.GetComponent<Note>(), nullptr);
    EXPECT_NE(bare.GetComponent<Tool>(), nullptr);
  }
}

// Freeing a subtree leaves the parent's other children where they were.
TEST(Destroy, ChildrenThatGoLeaveTheirSiblingsInOrder) {
  Runtime runtime;
  GameObject& parent = runtime.CreateObject("parent");
  std::vector<GameObject*> children;
  for (int i = 0; i < 5; ++i) {
    children.push_back(&runtime.CreateObject("c" + std::to_string(i), &parent.transform()));
    runtime.CreateObject("grandchild", &children.back()->transform());
  }
  // Two children that are not neighbours go, each with its grandchild: 1 + 5 + 5 = 11 objects,
  // less 4, leaves 7. Their pointers in the vector are not to be used after the step.
  runtime.Destroy(*children[1]);
  runtime.Destroy(*children[3]);
  runtime.Step(kFrame60);
  EXPECT_EQ(parent.transform().Children(),
            (std::vector<Transform*>{&children[0]->transform(), &children[2]->transform(), &children[4]->transform()}));
  EXPECT_EQ(runtime.ObjectCount(), 7u);
  runtime.Destroy(parent);
  runtime.Step(kFrame60);
  EXPECT_EQ(runtime.ObjectCount(), 0u);
}

TEST(Templates, InstantiateBuildsUnderTheParentAndWakesWithFieldsSet) {
  Runtime runtime;
  struct Configured : Component {
    int value = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  runtime.RegisterTemplate("Thing", [](Runtime& rt, Transform* parent) -> GameObject& {
    GameObject& root = rt.CreateObject("Thing", parent);
    // The value is set after AddComponent returns, yet Awake must see it. That works only because
    // waking waits until the template function is done; otherwise seenInAwake would be 0.
    root.AddComponent<Configured>().value = 42;
    rt.CreateObject("Part", &root.transform());
    return root;
  });
  GameObject& holder = runtime.CreateObject("holder");
  holder.transform().SetPosition({5, 0, 0});
  GameObject& thing = runtime.Instantiate("Thing", &holder.transform());
  EXPECT_EQ(thing.transform().Parent(), &holder.transform());
  EXPECT_EQ(thing.GetComponent<Configured>()->seenInAwake, 42);
  // The new root has no offset of its own, so its world x is the holder's 5.
  EXPECT_FLOAT_EQ(thing.transform().Position().x, 5);
  EXPECT_NE(thing.transform().Find("Part"), nullptr);
}

TEST(Scenes, LoadingReplacesObjectsButKeepsThoseThatSurvive) {
  Runtime runtime;
  runtime.RegisterScene("first", {{}, [](Runtime& rt) { rt.CreateObject("first-only"); }});
  runtime.RegisterScene("second", {{}, [](Runtime& rt) { rt.CreateObject("second-only"); }});
  runtime.LoadScene("first");
  GameObject& keeper = runtime.CreateObject("keeper");
  // The mark is on this one object; first-only has none and is gone after the change.
  runtime.DontDestroyOnLoad(keeper);
  struct Loader : Component {
    // Asks for the change from inside the update pass, and by the end of that same Step the second
    // scene must be in place.
    void Update() override { gameObject().runtime().LoadScene("second"); }
  };
  runtime.CreateObject("loader").AddComponent<Loader>();
  runtime.Step(kFrame60);
  EXPECT_EQ(runtime.ActiveScene(), "second");
  EXPECT_EQ(runtime.Find("first-only"), nullptr);
  EXPECT_NE(runtime.Find("second-only"), nullptr);
  EXPECT_NE(runtime.Find("keeper"), nullptr);
}

TEST(Scenes, InstallersBindBeforeTheSceneIsBuilt) {
  struct Config {
    int speed = 3;
  };
  struct ConfigInstaller : Installer {
    void InstallBindings(Container& c) override { c.BindInstance(std::make_shared<Config>()); }
  };
  struct Reader : Component {
    int seen = 0;
    // Awake runs as the scene is built, so Resolve finds Config here only if the installers ran
    // first.
    void Awake() override { seen = gameObject().runtime().container().Resolve<Config>().speed; }
  };
  Runtime runtime;
  runtime.RegisterScene("main", {{std::make_shared<ConfigInstaller>()},
                                 [](Runtime& rt) { rt.CreateObject("reader").AddComponent<Reader>(); }});
  runtime.LoadScene("main");
  EXPECT_EQ(runtime.FindObjectOfType<Reader>()->seen, 3);
}

TEST(Container, BindsOneInstancePerTypeAndReplacesOnRebind) {
  Container container;
  // With nothing bound for the type, TryResolve answers null.
  EXPECT_EQ(container.TryResolve<int>(), nullptr);
  container.BindInstance(std::make_shared<int>(1));
  // The second binding of a type takes the place of the first, so the size stays 1.
  container.BindInstance(std::make_shared<int>(2));
  EXPECT_EQ(container.Resolve<int>(), 2);
  EXPECT_EQ(container.Size(), 1u);
}

}  // namespace
}  // namespace engine
