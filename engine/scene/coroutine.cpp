#include "engine/scene/coroutine.h"

#include <new>

#include "engine/core/time.h"

namespace engine::detail {

namespace {
// Frames are sized in steps of kFrameGrain up to kPooledFrameSize; bigger ones use the heap as is.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kPooledFrameSize = 2048;
constexpr std::size_t kFrameClasses = kPooledFrameSize / kFrameGrain;

struct FreeFrame {
  FreeFrame* next;
};
// One list per size class, threaded through the freed frames themselves; per thread, as frames
// are made and freed on the thread that runs the scene.
thread_local FreeFrame* t_freeFrames[kFrameClasses] = {};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // the sanitizer should see every frame freed
#else
constexpr bool kPoolFrames = true;
#endif

std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain - 1; }
}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
  if (!kPoolFrames || size > kPooledFrameSize) return ::operator new(size);
  const std::size_t sizeClass = FrameClass(size);
  if (FreeFrame* frame = t_freeFrames[sizeClass]) {
    t_freeFrames[sizeClass] = frame->next;
    return frame;
  }
  return ::operator new((sizeClass + 1) * kFrameGrain);
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
  if (!kPoolFrames || size > kPooledFrameSize) {
    ::operator delete(frame);
    return;
  }
  const std::size_t sizeClass = FrameClass(size);
  t_freeFrames[sizeClass] = new (frame) FreeFrame{t_freeFrames[sizeClass]};
}

Routine RoutinePromise::get_return_object() { return Routine(RoutineHandle::from_promise(*this)); }

RoutinePromise::Awaiter RoutinePromise::await_transform(NextFrame) {
  wait = Wait{};
  wait.kind = Wait::Kind::Frame;
  wait.frame = Time::FrameCount();
  return {*this};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(Seconds seconds) {
  wait = Wait{};
  wait.kind = Wait::Kind::GameTime;
  wait.until = Time::SinceStart() + seconds.seconds;
  return {*this};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(RealSeconds seconds) {
  wait = Wait{};
  wait.kind = Wait::Kind::RealTime;
  wait.until = Time::RealTime() + seconds.seconds;
  return {*this};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(Until until) {
  wait = Wait{};
  wait.kind = Wait::Kind::Condition;
  wait.condition = std::move(until.condition);
  return {*this};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(Routine&& child) {
  wait = Wait{};
  wait.kind = Wait::Kind::Child;
  wait.child = child.Release();
  if (wait.child) wait.child.promise().parent = RoutineHandle::from_promise(*this);
  return {*this};
}

}  // namespace engine::detail
