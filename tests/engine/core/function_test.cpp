/*
 * Tests a copyable, type-erased callable that keeps small targets inline and others on the heap.
 * The main test crosses each way of storing a target with each way of copying, moving or replacing
 * it, and finds leaks and double destruction through the use count of a shared token and a global
 * count of live objects. The remaining tests cover the state of copies, emptiness, and calls that
 * follow std::invoke, including conversions of arguments and results.
 */
#include "engine/core/function.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {
namespace {

using Fn = Function<int()>;

// Has to be back at zero after each combination; above zero is a leak, below it a double
// destruction.
int gLiveTracked = 0;

// Counts the copies alive; one whose move may throw goes on the heap.
template <bool kNothrowMove>
struct Tracked {
  int value;
  explicit Tracked(int v) : value(v) { ++gLiveTracked; }
  Tracked(const Tracked& other) : value(other.value) { ++gLiveTracked; }
  // The source is counted until its own destructor runs, so a move adds one just as a copy does.
  Tracked(Tracked&& other) noexcept(kNothrowMove) : value(other.value) { ++gLiveTracked; }
  ~Tracked() { --gLiveTracked; }
  int operator()() const { return value; }
};

using Token = std::shared_ptr<int>;

struct Kind {
  const char* name;
  // Each callable made here returns *token + value. The tests use a token of 1, so value 0 gives
  // 1, 5 gives 6 and 7 gives 8.
  Fn (*make)(const Token& token, int value);
};

const Kind kKinds[] = {
    {"inline with a manager",
     [](const Token& token, int value) -> Fn {
       return [token, tracked = Tracked<true>(value)] { return *token + tracked(); };
     }},
    {"on the heap for its size",
     [](const Token& token, int value) -> Fn {
       // Zero-filled, so padding[63] makes the capture bigger without changing the result.
       std::array<char, 64> padding{};
       return [token, value, padding] { return *token + value + padding[63]; };
     }},
    {"on the heap for its throwing move",
     [](const Token& token, int value) -> Fn {
       return [token, tracked = Tracked<false>(value)] { return *token + tracked(); };
     }},
};

// Each starts from `a` holding the token (calling it gives 1) and `b` empty.
struct Operation {
  const char* name;
  void (*run)(Fn& a, Fn& b, const Kind& kind, const Token& token);
  int aResult;  // 0: `a` ends empty
  // As with aResult, 0 stands for empty; no full callable in the table returns 0.
  int bResult;
  long holders;  // the copies of the token the two hold afterwards
};

const Operation kOperations[] = {
    {"copy construct", [](Fn& a, Fn& b, const Kind&, const Token&) { b = Fn(a); }, 1, 1, 2},
    {"copy over a full one",
     [](Fn& a, Fn& b, const Kind& kind, const Token& token) {
       // The old target would return 6 and hold a token of its own. A result of 1 with two holders
       // shows that it was both replaced and destroyed.
       b = kind.make(token, 5);
       b = a;
     },
     1, 1, 2},
    {"move construct", [](Fn& a, Fn& b, const Kind&, const Token&) { b = Fn(std::move(a)); }, 0, 1, 1},
    {"move over a full one",
     [](Fn& a, Fn& b, const Kind& kind, const Token& token) {
       b = kind.make(token, 5);
       b = std::move(a);
     },
     0, 1, 1},
    {"self copy",
     [](Fn& a, Fn&, const Kind&, const Token&) {
       // Source and target are one object here, so an assignment that destroyed its target before
       // copying would lose the callable.
       const Fn& same = a;
       a = same;
     },
     1, 0, 1},
    {"self move",
     [](Fn& a, Fn&, const Kind&, const Token&) {
       Fn& same = a;
       // The callable must survive: emptying the source after the move would empty the target as
       // well.
       a = std::move(same);
     },
     1, 0, 1},
    {"reassign another callable", [](Fn& a, Fn&, const Kind&, const Token&) { a = [] { return 3; }; }, 3, 0, 0},
    {"reassign the same kind", [](Fn& a, Fn&, const Kind& kind, const Token& token) { a = kind.make(token, 7); }, 8, 0,
     1},
    {"assign nullptr", [](Fn& a, Fn&, const Kind&, const Token&) { a = nullptr; }, 0, 0, 0},
};

TEST(Function, EveryCopyIsDestroyedExactlyOnceAndMovesEmptyTheSource) {
  for (const Kind& kind : kKinds) {
    for (const Operation& operation : kOperations) {
      SCOPED_TRACE(std::string(kind.name) + ", " + operation.name);
      auto token = std::make_shared<int>(1);
      {
        Fn a = kind.make(token, 0);
        Fn b;
        operation.run(a, b, kind, token);
        EXPECT_EQ(a ? a() : 0, operation.aResult);
        EXPECT_EQ(b ? b() : 0, operation.bResult);
        // The extra 1 is the local token itself.
        EXPECT_EQ(token.use_count(), 1 + operation.holders);
      }
      // Both functions are gone by now, so a higher count means a target that was never destroyed.
      EXPECT_EQ(token.use_count(), 1);
      EXPECT_EQ(gLiveTracked, 0);
    }
  }
}

TEST(Function, CopiesOfAMutableLambdaKeepTheirOwnState) {
  std::array<char, 64> padding{};
  const Function<int()> inlineCounter = [n = 0]() mutable { return ++n; };
  const Function<int()> heapCounter = [n = 0, padding]() mutable { return ++n + padding[0]; };
  // The braces copy both counters before any call, so each `counter` starts from n = 0.
  for (const Function<int()>& counter : {inlineCounter, heapCounter}) {
    const Function<int()>& original = counter;
    original();
    original();
    // Taken at n = 2, so the copy counts on to 3 and 4 while the original, with its own n, reaches
    // 3 by itself.
    Function<int()> copy = original;
    EXPECT_EQ(copy(), 3);
    EXPECT_EQ(copy(), 4);
    EXPECT_EQ(original(), 3);  // the call through a const reference still advanced it
  }
}

int Triple(int x) { return 3 * x; }

TEST(Function, EmptyOnesCompareEqualToNullptrAndThrowWhenCalled) {
  int (*nullFunction)(int) = nullptr;
  int (std::string::*nullMember)() = nullptr;
  Function<int(int)> movedFrom = Triple;
  Function<int(int)> movedTo = std::move(movedFrom);
  // A null pointer, an empty std::function or an empty Function of another signature must give an
  // empty result, not a full one wrapping something that cannot be called.
  const Function<int(int)> empties[] = {
      Function<int(int)>(),
      Function<int(int)>(nullptr),
      Function<int(int)>(nullFunction),
      Function<int(int)>(std::function<int(int)>()),
      Function<int(int)>(Function<long(long)>()),
      movedFrom,
  };
  for (const Function<int(int)>& empty : empties) {
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(nullptr != empty);
    EXPECT_FALSE(empty);
    EXPECT_THROW(empty(1), std::bad_function_call);
  }
  EXPECT_TRUE(Function<int(std::string&)>(nullMember) == nullptr);
  EXPECT_TRUE(movedTo != nullptr);
  EXPECT_EQ(movedTo(2), 6);
}

struct Counter {
  int x = 0;
  virtual ~Counter() = default;
  virtual int Add(int d) { return x += d; }
};
struct DoubleCounter : Counter {
  int Add(int d) override { return x += 2 * d; }
};

struct Doubler {
  int operator()(int v) const { return 2 * v; }
};

TEST(Function, CallsWhatStdInvokeCalls) {
  DoubleCounter counter;
  counter.x = 4;
  Function<int(const Counter&)> readX = &Counter::x;
  Function<int(Counter&, int)> add = &Counter::Add;  // dispatches to the override
  Function<int(Counter*, int)> addThroughPointer = &Counter::Add;
  // The override adds twice d: 4 + 2 * 1 = 6, then 6 + 2 * 2 = 10 through the pointer. The base
  // version would give 5 here.
  EXPECT_EQ(add(counter, 1), 6);
  EXPECT_EQ(addThroughPointer(&counter, 2), 10);
  EXPECT_EQ(readX(counter), 10);
  EXPECT_EQ(Function<int(int)>(Triple)(5), 15);
  EXPECT_EQ(Function<int(int)>(Doubler())(5), 10);
  EXPECT_EQ(Function<int(int)>(std::function<int(int)>(Triple))(2), 6);
  EXPECT_EQ(Function<long(int)>(Function<int(int)>(Triple))(3), 9L);
}

TEST(Function, ForwardsArgumentsAndResults) {
  Function<std::unique_ptr<int>(std::unique_ptr<int>)> pass = [](std::unique_ptr<int> p) {
    ++*p;
    return p;
  };
  // unique_ptr cannot be copied, so this compiles only if argument and result are moved all the
  // way through.
  EXPECT_EQ(*pass(std::make_unique<int>(1)), 2);

  int value = 1;
  Function<void(int&)> increment = [](int& v) { ++v; };
  increment(value);
  EXPECT_EQ(value, 2);
  Function<int&(int&)> same = [](int& v) -> int& { return v; };
  // Comparing addresses shows that the reference itself comes back and not a copy of the value.
  EXPECT_EQ(&same(value), &value);

  // The division is done in int, 5 / 2 = 2, and that result is then widened to 2.0.
  Function<double(int)> widened = [](int x) { return x / 2; };
  EXPECT_EQ(widened(5), 2.0);
  int calls = 0;
  // A void signature accepts a callable that returns something and drops the result.
  Function<void()> discarded = [&calls] { return ++calls; };
  discarded();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
