/*
 * Owns the started coroutines and timed calls and drives them from run(): routines whose wait is
 * over are resumed first, then due calls fire. Stopping or cancelling just sets a flag, because
 * the caller may be inside the very routine or loop concerned. sweep() frees the flagged entries
 * once depth_ is back at 0, so no coroutine is destroyed while it executes.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

namespace sp {

Scheduler::~Scheduler() {
  for (auto& t : tasks_)
    if (t->handle) t->handle.destroy();
}

std::shared_ptr<bool> Scheduler::start(Component* owner, std::string name, Routine routine) {
  // release() hands the coroutine frame over to the scheduler; from here on sweep() or the
  // destructor has to destroy it.
  Routine::Handle h = routine.release();
  // An empty routine counts as finished, so a parent awaiting it goes on in the next frame.
  if (!h) return std::make_shared<bool>(true);
  h.promise().owner = owner;
  h.promise().scheduler = this;
  std::shared_ptr<bool> done = h.promise().done;
  tasks_.push_back(std::make_unique<Task>(Task{owner, std::move(name), h}));
  // Take the heap address: resume() may start further routines and make tasks_ reallocate.
  Task* task = tasks_.back().get();
  ++depth_;
  resume(*task);
  --depth_;
  if (depth_ == 0) sweep();
  return done;
}

void Scheduler::resume(Task& task) {
  if (task.stopped || task.handle.done()) return;
  task.handle.resume();
  if (task.handle.done()) task.stopped = true;
}

// Unnamed tasks, such as awaited children, are never matched here; stopAll() reaches them.
void Scheduler::stop(const Component* owner, std::string_view name) {
  for (auto& t : tasks_)
    if (t->owner == owner && !t->name.empty() && t->name == name) t->stopped = true;
  if (depth_ == 0) sweep();
}

void Scheduler::stopAll(const Component* owner) {
  for (auto& t : tasks_)
    if (t->owner == owner) t->stopped = true;
  if (depth_ == 0) sweep();
}

size_t Scheduler::routineCount(const Component* owner) const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [&](const auto& t) {
    return t->owner == owner && !t->stopped;
  }));
}

void Scheduler::invoke(Component* owner, std::string name, double delay, double period, bool unscaled,
                       std::function<void()> fn) {
  const double now = unscaled ? time_.unscaledTime : time_.time;
  calls_.push_back(std::make_unique<Call>(
      Call{owner, std::move(name), now + std::max(0.0, delay), period, unscaled, std::move(fn)}));
}

void Scheduler::cancelInvoke(const Component* owner, std::string_view name) {
  for (auto& c : calls_)
    if (c->owner == owner && c->name == name) c->cancelled = true;
}

void Scheduler::cancelAllInvokes(const Component* owner) {
  for (auto& c : calls_)
    if (c->owner == owner) c->cancelled = true;
}

bool Scheduler::isInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
    return c->owner == owner && c->name == name && !c->cancelled;
  });
}

void Scheduler::forget(const Component* owner) {
  stopAll(owner);
  cancelAllInvokes(owner);
}

bool Scheduler::ready(const RoutineWait& w) const {
  // A wait recorded in frame 10 can end in frame 11 at the earliest, even with zero seconds or a
  // condition that is already true.
  if (time_.frameCount <= w.frame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::Scaled: return time_.time >= w.until;
    case RoutineWait::Kind::Unscaled: return time_.unscaledTime >= w.until;
    case RoutineWait::Kind::Until: return !w.condition || w.condition();
    case RoutineWait::Kind::Child: return !w.childDone || *w.childDone;
  }
  return true;
}

void Scheduler::run() {
  ++depth_;
  // Routines started while this runs wait for a later frame anyway; index loop tolerates growth.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    Task& t = *tasks_[i];
    if (t.stopped || !ready(t.handle.promise().wait)) continue;
    resume(t);
  }
  for (size_t i = 0; i < calls_.size(); ++i) {
    Call& c = *calls_[i];
    if (c.cancelled) continue;
    const double now = c.unscaled ? time_.unscaledTime : time_.time;
    if (now < c.due) continue;
    // A negative period retires the call before it runs; zero makes it due again in the next
    // run(). A positive one steps from the due time, not from now: due 1.0, period 0.5 and now 1.7
    // give 1.5, so the missed call fires in the next run().
    if (c.period < 0.0)
      c.cancelled = true;
    else
      c.due = c.period > 0.0 ? c.due + c.period : now;
    auto fn = c.fn;  // the call may cancel itself or schedule others
    fn();
  }
  --depth_;
  sweep();
}

void Scheduler::sweep() {
  std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) {
    if (!t->stopped) return false;
    if (t->handle) t->handle.destroy();
    return true;
  });
  std::erase_if(calls_, [](const std::unique_ptr<Call>& c) { return c->cancelled; });
}

}  // namespace sp
