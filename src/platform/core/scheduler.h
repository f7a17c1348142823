#pragma once
// Runs the routines and delayed calls of all components. The engine calls run() once per frame,
// after the per-frame updates.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace sp {

class Component;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait. Returns its done flag.
  std::shared_ptr<bool> start(Component* owner, std::string name, Routine routine);
  void stop(const Component* owner, std::string_view name);
  void stopAll(const Component* owner);
  size_t routineCount(const Component* owner) const;

  void invoke(Component* owner, std::string name, double delay, double period, bool unscaled,
              std::function<void()> fn);
  void cancelInvoke(const Component* owner, std::string_view name);
  void cancelAllInvokes(const Component* owner);
  bool isInvoking(const Component* owner, std::string_view name) const;

  // Everything the component owns goes; called when it is destroyed.
  void forget(const Component* owner);

  void run();

 private:
  struct Task {
    Component* owner;
    std::string name;
    Routine::Handle handle;
    bool stopped = false;
  };
  struct Call {
    Component* owner;
    std::string name;
    double due;
    double period;  // < 0: runs once
    bool unscaled;
    std::function<void()> fn;
    bool cancelled = false;
  };

  bool ready(const RoutineWait& w) const;
  void resume(Task& task);
  void sweep();

  const Time& time_;
  std::vector<std::unique_ptr<Task>> tasks_;
  std::vector<std::unique_ptr<Call>> calls_;
  int depth_ = 0;  // > 0 while tasks or calls run: removal waits for sweep()
};

}  // namespace sp
