/*
 * Checks when coroutines run, wait, resume and stop, by stepping a runtime one 60 Hz frame at a
 * time. A component's method returns a Routine, StartCoroutine runs it up to its first wait, and
 * later steps resume it. The sequences record frame numbers or labels as they go, and the tests
 * compare these with the frames stepped. A sequence belongs to the component that started it, so
 * destroying, deactivating or stopping that component ends it.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "recorder.h"

namespace engine {
namespace {

using testing_support::kFrame60;

// A component that runs one timed sequence and notes the frame each step of it happened on.
struct Sequencer : Component {
  std::vector<std::int64_t> frames;
  bool finished = false;

  Routine WaitThenMark(float seconds) {
    // Runs inside StartCoroutine, so the first entry is the frame of the start and the second the
    // frame in which the wait ended.
    frames.push_back(Time::FrameCount());
    co_await Seconds{seconds};
    frames.push_back(Time::FrameCount());
    finished = true;
  }
  Routine TwoFrames() {
    co_await NextFrame{};
    frames.push_back(Time::FrameCount());
    co_await NextFrame{};
    frames.push_back(Time::FrameCount());
  }
  Routine Child() {
    co_await NextFrame{};
    // The -1 stands apart from real frame numbers, so the order of child and parent can be read
    // from one vector.
    frames.push_back(-1);
  }
  Routine Parent() {
    co_await Child();
    frames.push_back(Time::FrameCount());
  }
};

struct CoroutineFixture : testing::Test {
  // Declared first because the two references below are bound to objects it creates and owns.
  Runtime runtime;
  GameObject& object = runtime.CreateObject("seq");
  Sequencer& seq = object.AddComponent<Sequencer>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(kFrame60);
  }
};

TEST_F(CoroutineFixture, A015SecondWaitAt60FpsEndsNineFramesLater) {
  Frames(1);
  // 0.15 seconds at 1/60 per frame is 9 frames, so the wait must still hold after 8 and end on the
  // next.
  seq.StartCoroutine(seq.WaitThenMark(0.15f));
  ASSERT_EQ(seq.frames.size(), 1u) << "runs up to its first wait at once";
  Frames(8);
  EXPECT_FALSE(seq.finished);
  Frames(1);
  EXPECT_TRUE(seq.finished);
  EXPECT_EQ(seq.frames[1] - seq.frames[0], 9);
  EXPECT_EQ(runtime.RunningCoroutines(), 0u);
}

TEST_F(CoroutineFixture, ARoutineMadeAheadRunsNothingUntilStarted) {
  seq.KeepCoroutineRoom();
  // The wait is counted from the start, not from here: three frames pass first, and the 0.1
  // seconds still take six frames after StartCoroutine.
  Routine ahead = seq.WaitThenMark(0.1f);
  GameObject& other = runtime.CreateObject("other");
  Sequencer& unused = other.AddComponent<Sequencer>();
  unused.KeepCoroutineRoom();  // its room goes with it
  Frames(3);
  EXPECT_TRUE(seq.frames.empty()) << "making it runs none of it";
  // Moved in, because the runtime takes over the routine and its frame.
  seq.StartCoroutine(std::move(ahead));
  ASSERT_EQ(seq.frames.size(), 1u);
  Frames(6);
  EXPECT_TRUE(seq.finished);
  runtime.Destroy(other);
  Routine never = seq.TwoFrames();  // dropped unstarted: its frame is freed with it
  Frames(1);
  EXPECT_EQ(runtime.RunningCoroutines(), 0u);
}

TEST_F(CoroutineFixture, GameTimeWaitsFollowTheTimeScaleAndRealTimeOnesDoNot) {
  // At half speed each frame adds 1/120 second of game time, so 0.1 seconds takes 12 frames, while
  // the real-time wait is over after 6.
  Time::SetTimeScale(0.5f);
  seq.StartCoroutine(seq.WaitThenMark(0.1f));
  bool realDone = false;
  struct RealWaiter : Component {
    bool* done;
    explicit RealWaiter(bool* d) : done(d) {}
    Routine Run() {
      co_await RealSeconds{0.1f};
      *done = true;
    }
  };
  auto& waiter = object.AddComponent<RealWaiter>(&realDone);
  waiter.StartCoroutine(waiter.Run());
  Frames(6);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(seq.finished);
  Frames(6);
  EXPECT_TRUE(seq.finished);
  // The scale is global, so it is put back for the tests that follow.
  Time::SetTimeScale(1.0f);
}

TEST_F(CoroutineFixture, NextFrameAndNestedSequences) {
  seq.StartCoroutine(seq.TwoFrames());
  const std::int64_t start = Time::FrameCount();
  Frames(2);
  EXPECT_EQ(seq.frames, (std::vector<std::int64_t>{start + 1, start + 2}));
  seq.frames.clear();
  seq.StartCoroutine(seq.Parent());
  Frames(1);
  // Child finishes and Parent goes on in the same frame; a nested sequence costs its caller no
  // extra frame.
  EXPECT_EQ(seq.frames, (std::vector<std::int64_t>{-1, start + 3}));
}

TEST_F(CoroutineFixture, UntilChecksOncePerFrame) {
  int checks = 0;
  bool go = false, done = false;
  struct Waiter : Component {
    Routine Run(int* checks, bool* go, bool* done) {
      // The lambda copies the pointers, not the values, so it sees go change later. Three checks
      // after three frames also show that none is made when the sequence starts.
      co_await Until{[=] {
        ++*checks;
        return *go;
      }};
      *done = true;
    }
  };
  auto& waiter = object.AddComponent<Waiter>();
  waiter.StartCoroutine(waiter.Run(&checks, &go, &done));
  Frames(3);
  EXPECT_EQ(checks, 3);
  go = true;
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(CoroutineFixture, DestroyingTheObjectStopsItsSequences) {
  seq.StartCoroutine(seq.WaitThenMark(0.15f));
  runtime.Destroy(object);
  // Well past the 9 frames the wait would have needed, so a surviving sequence would have shown
  // itself.
  Frames(20);
  EXPECT_EQ(runtime.RunningCoroutines(), 0u);
  EXPECT_EQ(runtime.ObjectCount(), 0u);
}

TEST_F(CoroutineFixture, DeactivatingStopsThemAndStopCoroutineStopsOne) {
  seq.StartCoroutine(seq.WaitThenMark(0.1f));
  object.SetActive(false);
  // Activating again must not bring the stopped sequence back.
  object.SetActive(true);
  Frames(20);
  EXPECT_FALSE(seq.finished);
  const CoroutineId id = seq.StartCoroutine(seq.WaitThenMark(0.1f));
  seq.StopCoroutine(id);
  Frames(20);
  EXPECT_FALSE(seq.finished);
  EXPECT_EQ(runtime.RunningCoroutines(), 0u);
}

// Each component's sequences are its own: stopping one component's leaves the others' running,
// still resumed in the order they started.
TEST_F(CoroutineFixture, StoppingOneComponentsSequencesLeavesTheRestInOrder) {
  struct Ticker : Component {
    std::vector<int>* order = nullptr;
    Routine Tick(int label) {
      for (;;) {
        // The endless loop depends on this wait; without it the first resume would never return.
        co_await NextFrame{};
        order->push_back(label);
      }
    }
  };
  std::vector<int> order;
  GameObject& other = runtime.CreateObject("other");
  // The first and third share an object, so stopping by object instead of by component would show
  // up in the order.
  Ticker* tickers[3] = {&object.AddComponent<Ticker>(), &other.AddComponent<Ticker>(), &object.AddComponent<Ticker>()};
  for (int i = 0; i < 3; ++i) {
    tickers[i]->order = &order;
    tickers[i]->StartCoroutine(tickers[i]->Tick(i));
    tickers[i]->StartCoroutine(tickers[i]->Tick(10 + i));
  }
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 10, 1, 11, 2, 12}));
  order.clear();
  // This destroy is deferred, so 0 and 10 tick once more, whereas StopAllCoroutines removes 2 and
  // 12 before the next frame. The new 22 joins at the end of the order.
  runtime.Destroy(*tickers[0]);
  tickers[2]->StopAllCoroutines();
  tickers[2]->StartCoroutine(tickers[2]->Tick(22));  // a stopped component may start again
  Frames(2);
  // The destroyed one still has its frame; the stopped ones are gone at once.
  EXPECT_EQ(order, (std::vector<int>{0, 10, 1, 11, 22, 1, 11, 22}));
  EXPECT_EQ(runtime.RunningCoroutines(), 3u);
}

TEST_F(CoroutineFixture, ASequenceMayDestroyItsOwnObject) {
  struct SelfDestruct : Component {
    Routine Run() {
      co_await NextFrame{};
      // The object, its component and this sequence are destroyed while the sequence is still
      // running, so nothing may use them after this call.
      gameObject().runtime().DestroyImmediate(gameObject());
    }
  };
  GameObject& other = runtime.CreateObject("other");
  auto& self = other.AddComponent<SelfDestruct>();
  self.StartCoroutine(self.Run());
  Frames(2);
  EXPECT_EQ(runtime.Find("other"), nullptr);
  EXPECT_EQ(runtime.RunningCoroutines(), 0u);
}

}  // namespace
}  // namespace engine
