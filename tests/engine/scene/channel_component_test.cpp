/*
 * Checks that channel subscriptions held by components end with those components, whether they are
 * destroyed during a raise, at the end of a frame or with the whole runtime. Each Listener
 * subscribes to one shared static channel in Awake and appends what it hears to a vector owned by
 * the test. The vectors are declared before the runtime, so they outlive the listeners that point
 * to them.
 */
#include <gtest/gtest.h>

#include "engine/core/channel.h"
#include "recorder.h"

namespace engine {
namespace {

// A listener that subscribes when created and, like every game component, drops its handlers
// when destroyed.
struct Listener : Component {
  static inline Channel<int> Ping{"ListenerTest.Ping"};
  std::vector<int>* heard;
  GameObject* victim = nullptr;
  explicit Listener(std::vector<int>& h) : heard(&h) {}
  void Awake() override {
    _subscriptions += Ping.Subscribe([this](int v) {
      heard->push_back(v);
      // The exchange clears the pointer before the destroy, so a later raise cannot destroy the
      // same object twice.
      if (victim) gameObject().runtime().DestroyImmediate(*std::exchange(victim, nullptr));
    });
  }
};

TEST(ChannelsAndComponents, AComponentDestroyedDuringARaiseIsNotCalled) {
  std::vector<int> first, second;
  Runtime runtime;
  // Created first and so subscribed first: its handler runs while the victim's is still waiting
  // its turn in the same raise.
  auto& killer = runtime.CreateObject("killer").AddComponent<Listener>(first);
  GameObject& victimObject = runtime.CreateObject("victim");
  victimObject.AddComponent<Listener>(second);
  killer.victim = &victimObject;
  Listener::Ping.Raise(1);
  EXPECT_EQ(first, std::vector<int>{1});
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(Listener::Ping.HandlerCount(), 1u);
}

TEST(ChannelsAndComponents, ADeferredDestroyStillHearsTheRestOfItsFrame) {
  std::vector<int> heard;
  Runtime runtime;
  GameObject& object = runtime.CreateObject("listener");
  object.AddComponent<Listener>(heard);
  // Only marks the object; the handler stays subscribed until the step ends the frame, so 1 is
  // heard and 2 is not.
  runtime.Destroy(object);
  Listener::Ping.Raise(1);
  runtime.Step(1.0f / 60);
  Listener::Ping.Raise(2);
  EXPECT_EQ(heard, std::vector<int>{1});
}

TEST(ChannelsAndComponents, NoHandlerOutlivesATornDownScene) {
  // The registry counts handlers across all channels, so the test compares with a starting count
  // instead of assuming zero.
  const std::size_t before = ChannelRegistry::TotalHandlers();
  {
    std::vector<int> heard;
    Runtime runtime;
    for (int i = 0; i < 10; ++i) runtime.CreateObject("listener").AddComponent<Listener>(heard);
    EXPECT_EQ(ChannelRegistry::TotalHandlers(), before + 10);
  }
  EXPECT_EQ(ChannelRegistry::TotalHandlers(), before);
}

}  // namespace
}  // namespace engine
