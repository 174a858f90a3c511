#include "engine/scene/coroutine.h"

#include "engine/core/time.h"

namespace engine::detail {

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
