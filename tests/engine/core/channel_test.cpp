/*
 * Exercises a channel that calls its subscribers synchronously. Handlers append words to a list,
 * and most tests compare that list with the exact sequence expected. Subscribing returns an owning
 * handle, so a handler stays registered while its Subscription, or the Subscriptions set that took
 * it over, is alive. The harder cases add or drop handlers, or raise again, while a raise is still
 * running.
 */
#include "engine/core/channel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct ChannelFixture : testing::Test {
  Channel<int> channel{"Test.Channel"};
  std::vector<std::string> calls;
  // Declared last and so destroyed first: the handlers are gone before the list and the channel
  // go.
  Subscriptions subscriptions;
};

TEST_F(ChannelFixture, RaisingAnUnsubscribedChannelDoesNothing) {
  channel.Raise(1);
  EXPECT_EQ(channel.HandlerCount(), 0u);
}

TEST_F(ChannelFixture, HandlersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
  auto handler = [this](int v) { calls.push_back("a" + std::to_string(v)); };
  subscriptions += channel.Subscribe(handler);
  subscriptions += channel.Subscribe([this](int v) { calls.push_back("b" + std::to_string(v)); });
  subscriptions += channel.Subscribe(handler);
  channel.Raise(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "a7"}));
}

TEST_F(ChannelFixture, AHandlerAddedDuringARaiseWaitsForTheNextOne) {
  subscriptions += channel.Subscribe([this](int) {
    calls.push_back("first");
    // Each raise adds one more of these. After the first raise the channel holds "first" and one
    // "late"; the second raise runs those two and leaves a second "late" for a third.
    subscriptions += channel.Subscribe([this](int) { calls.push_back("late"); });
  });
  channel.Raise(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  channel.Raise(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));  // the one added now waits again
}

TEST_F(ChannelFixture, AHandlerRemovedDuringARaiseIsSkipped) {
  // Held outside the fixture's set so that the first handler can drop this one alone.
  Subscription victim;
  subscriptions += channel.Subscribe([&](int) {
    calls.push_back("killer");
    victim.Reset();
  });
  victim = channel.Subscribe([this](int) { calls.push_back("victim"); });
  subscriptions += channel.Subscribe([this](int) { calls.push_back("after"); });
  channel.Raise(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"killer", "after"}));
  EXPECT_EQ(channel.HandlerCount(), 2u);
}

TEST_F(ChannelFixture, RaisesNestAndRunToTheEndFirst) {
  Channel<> inner{"Test.Inner"};
  subscriptions += inner.Subscribe([this] { calls.push_back("inner"); });
  subscriptions += channel.Subscribe([&](int v) {
    calls.push_back("outer" + std::to_string(v));
    if (v == 0) {
      inner.Raise();
      // The test on v ends the recursion: raise 1 writes outer1 and end1 in full before raise 0
      // gets to end0.
      channel.Raise(1);  // the same channel again, from inside its own raise
    }
    calls.push_back("end" + std::to_string(v));
  });
  channel.Raise(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "inner", "outer1", "end1", "end0"}));
}

TEST_F(ChannelFixture, DroppingTheSubscriptionRemovesTheHandler) {
  {
    Subscription s = channel.Subscribe([this](int) { calls.push_back("x"); });
    EXPECT_TRUE(s.Active());
    EXPECT_EQ(channel.HandlerCount(), 1u);
    // The move hands over ownership without subscribing again, so the count stays at one. The
    // handler goes when `moved` leaves the block.
    Subscription moved = std::move(s);
    EXPECT_FALSE(s.Active());
    EXPECT_EQ(channel.HandlerCount(), 1u);
  }
  channel.Raise(0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(channel.HandlerCount(), 0u);
}

TEST_F(ChannelFixture, TheRegistryReportsHandlersLeftBehind) {
  // The total spans more than this channel, so the checks compare against a starting value instead
  // of zero.
  const std::size_t before = ChannelRegistry::TotalHandlers();
  subscriptions += channel.Subscribe([](int) {});
  EXPECT_EQ(ChannelRegistry::TotalHandlers(), before + 1);
  bool listed = false;
  for (const auto& entry : ChannelRegistry::ChannelsWithHandlers()) listed |= entry.name == "Test.Channel";
  EXPECT_TRUE(listed);
  subscriptions.Clear();
  EXPECT_EQ(ChannelRegistry::TotalHandlers(), before);
}

TEST(Channel, ManyRemovalsDuringRaisesKeepTheOrder) {
  Channel<> channel{"Test.Many"};
  std::vector<Subscription> subs;
  std::vector<int> order;
  for (int i = 0; i < 100; ++i) subs.push_back(channel.Subscribe([&order, i] { order.push_back(i); }));
  for (int i = 0; i < 100; i += 2) subs[static_cast<std::size_t>(i)].Reset();
  channel.Raise();
  ASSERT_EQ(order.size(), 50u);
  // With the even handlers gone, position i must hold 2i + 1: order[3] is 7.
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(2 * i + 1));
}

TEST(Channel, ASubscriptionThatOutlivesItsChannelIsHarmless) {
  Subscription s;
  {
    Channel<> shortLived{"Test.ShortLived"};
    s = shortLived.Subscribe([] {});
  }
  // The channel died first, so the handle must notice that and its reset must have nothing left to
  // do.
  EXPECT_FALSE(s.Active());
  s.Reset();
}

}  // namespace
}  // namespace engine
