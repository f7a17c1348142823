/*
 * Turns a co_await in a routine into a RoutineWait stored in its promise, then suspends.
 * Scheduler::ready() reads that record on later frames to decide when to resume.
 */
#include "platform/core/routine.h"

#include <exception>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scheduler.h"

namespace sp {
namespace {

// A fresh struct drops the previous wait's condition and childDone. The frame stamp makes ready()
// refuse until frameCount has passed it.
RoutineWait waitFrom(RoutineWait::Kind kind) {
  RoutineWait w;
  w.kind = kind;
  w.frame = Engine::current().time().frameCount;
  return w;
}

}  // namespace

// Logs and swallows the error, so the coroutine still reaches final_suspend, which sets done and
// lets a waiting parent routine continue.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::error("Routine failed with an unknown exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = waitFrom(RoutineWait::Kind::Scaled);
  wait.until = Engine::current().time().time + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = waitFrom(RoutineWait::Kind::Unscaled);
  wait.until = Engine::current().time().unscaledTime + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = waitFrom(RoutineWait::Kind::Frame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = waitFrom(RoutineWait::Kind::Until);
  wait.condition = std::move(w.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
  wait = waitFrom(RoutineWait::Kind::Child);
  // The child runs to its first wait right here, under the same owner, so stopAll() ends both. It
  // has no name, so stop() can't match it.
  wait.childDone = scheduler->start(owner, {}, std::move(child));
  return {};
}

}  // namespace sp
