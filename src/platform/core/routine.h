#pragma once
// Routines: C++20 coroutines that a component starts and the engine resumes once per frame.
//
//   Routine Splash::run() {
//     co_await WaitForSeconds{3.5f};
//     ...
//   }
//
// Waits: WaitForSeconds (scaled time), WaitForSecondsRealtime (unscaled), NextFrame,
// WaitUntil (a condition checked each frame), and another Routine (runs it, resumes after it).
// Every wait lasts at least until the next frame.
#include "platform/core/coroutine.h"
#include <functional>
#include <memory>
#include <utility>

namespace sp {

struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct NextFrame {};
struct WaitUntil { std::function<bool()> condition; };

class Routine;

struct RoutineWait {
  enum class Kind { Frame, Scaled, Unscaled, Until, Child };
  Kind kind = Kind::Frame;
  double until = 0.0;
  long long frame = 0;
  std::function<bool()> condition;
  std::shared_ptr<bool> childDone;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWait wait;
    class Component* owner = nullptr;
    class Scheduler* scheduler = nullptr;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      *done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(Routine child);
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace sp
