#pragma once
// A tweener: one registry of running tweens with its own default ease. The game runs
// several side by side, as it uses more than one tweening package, and killing every tween of
// one tweener leaves the others alone.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/tween.h"

namespace sp::tween {

class Tweener {
 public:
  explicit Tweener(std::string name, Ease defaultEase = kDefaultEase);
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  const std::string& name() const { return name_; }
  Ease defaultEase() const { return defaultEase_; }

  // A tween with this tweener's default ease; it moves from the next advance on. See Tween for
  // begin and apply.
  Handle add(float duration, std::function<void()> begin, std::function<void(float)> apply);
  // Runs fn once after the given seconds (scaled unless the handle asks for unscaled time).
  Handle delayedCall(float seconds, std::function<void()> fn);

  void advance(float scaledDt, float unscaledDt);

  // Each returns how many tweens it stopped. With complete, every tween jumps to its end value
  // and runs its completion first; tweens those completions start keep running.
  bool cancel(int id, bool complete = false);
  int cancel(std::string_view name, bool complete = false);
  // With a name, only the target's tweens of that name.
  int killTarget(const void* target, bool complete = false, std::string_view name = {});
  int killAll(bool complete = false);
  // Everything that animates key or lives with it, without completion: key is going away.
  int forget(const void* key);

  bool isTweening(int id) const;
  bool isTweening(const void* target) const;
  size_t count() const;

 private:
  int killIf(const std::function<bool(const Tween&)>& pick, bool complete);
  void sweep();

  std::string name_;
  Ease defaultEase_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  int nextId_ = 1;
  int depth_ = 0;  // > 0 while callbacks may run: removal waits for sweep()
};

}  // namespace sp::tween
