// Timed sequences: C++20 coroutines that a component starts and owns. They wait a frame, seconds of
// game time, seconds of real time, or until a condition holds, and may await another sequence.
// A sequence stops when its component is destroyed or its object deactivated.
//
//   engine::Routine FadeOut() { co_await engine::Seconds{0.15f}; engine::Destroy(gameObject()); }
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/function.h"

namespace engine {

// Resume on the next frame.
struct NextFrame {};
// Resume once this much game (scaled) time has passed.
struct Seconds {
  float seconds;
};
// Resume once this much real (unscaled) time has passed.
struct RealSeconds {
  float seconds;
};
// Resume on the first frame (this one included) on which the condition holds.
struct Until {
  Function<bool()> condition;
};

class Routine;

namespace detail {
struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

struct Wait {
  enum class Kind { None, Frame, GameTime, RealTime, Condition, Child } kind = Kind::None;
  double until = 0;        // game or real time to reach
  std::int64_t frame = 0;  // the frame after which it resumes
  Function<bool()> condition;
  RoutineHandle child;  // a nested sequence that must finish first
};

struct RoutinePromise {
  Wait wait;
  RoutineHandle parent;
  std::exception_ptr error;

  // Frames come from blocks kept for reuse, so a sequence started in play allocates nothing.
  static void* operator new(std::size_t size);
  static void operator delete(void* frame, std::size_t size) noexcept;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  struct Awaiter {
    RoutinePromise& promise;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  Awaiter await_transform(NextFrame);
  Awaiter await_transform(Seconds wait);
  Awaiter await_transform(RealSeconds wait);
  Awaiter await_transform(Until wait);
  Awaiter await_transform(Routine&& child);
};
}  // namespace detail

// The return type of a timed sequence. Owns its coroutine frame until it is started.
class Routine {
 public:
  using promise_type = detail::RoutinePromise;
  Routine() = default;  // none: starting it does nothing
  explicit Routine(detail::RoutineHandle handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  detail::RoutineHandle Release() { return std::exchange(_handle, {}); }

 private:
  detail::RoutineHandle _handle;
};

// Identifies a started sequence, for StopCoroutine. 0 is "none".
using CoroutineId = std::uint64_t;

}  // namespace engine
