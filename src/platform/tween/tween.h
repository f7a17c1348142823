#pragma once
// One tween: a value driven along an easing curve for a duration, after a delay, once or in
// ping-pong legs, on scaled or unscaled time. What it drives is given as closures, so the model
// knows nothing of objects; the engine (engine.h) owns tweens and advances them.
#include <functional>
#include <memory>
#include <string>

#include "platform/tween/easing.h"

namespace sp::tween {

class Tweener;

// Legs of a loop that never ends.
inline constexpr int kInfinite = -1;

class Tween {
 public:
  // begin runs once, when the first leg starts moving (after its delay): it reads the start
  // value. apply gets the eased progress along the outward leg (0 at the start, 1 at the target).
  Tween(int id, float duration, Ease ease, std::function<void()> begin, std::function<void(float)> apply);

  int id() const { return id_; }
  bool dead() const { return dead_; }
  bool unscaled() const { return unscaled_; }
  const std::string& name() const { return name_; }
  const void* target() const { return target_; }
  const void* owner() const { return owner_; }

  void setEase(Ease ease) { ease_ = ease; }
  void setDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }
  // Number of legs, kInfinite for ever; odd legs run back from the target to the start,
  // retracing the outward leg. The delay comes before every leg.
  void setPingPong(int legs) { legs_ = legs == 0 ? 1 : legs; }
  void setUnscaled(bool unscaled) { unscaled_ = unscaled; }
  void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
  void setName(std::string name) { name_ = std::move(name); }
  // What the tween animates (stopping "the tweens of this object") and what it lives with.
  void setTarget(const void* target) { target_ = target; }
  void setOwner(const void* owner) { owner_ = owner; }

  // Advances by dt seconds of the tween's own time base; returns true when it ended (the
  // completion callback has then run).
  bool advance(float dt);
  // Stops at once: complete jumps to the end value and runs the completion callback.
  void kill(bool complete);

 private:
  void begin();
  void applyAt(float legProgress);
  void finish();

  int id_;
  float duration_;
  float delay_ = 0.0f;
  Ease ease_;
  int legs_ = 1;
  bool unscaled_ = false;
  std::string name_;
  const void* target_ = nullptr;
  const void* owner_ = nullptr;
  std::function<void()> begin_;
  std::function<void(float)> apply_;
  std::function<void()> onComplete_;

  int leg_ = 0;
  float clock_ = 0.0f;  // seconds into the current leg, its delay included
  bool begun_ = false;
  bool dead_ = false;
};

// What a caller keeps of a tween it started: settings chain on it, and it goes quiet once the
// tween has ended, so it is always safe to use.
class Handle {
 public:
  Handle() = default;
  explicit Handle(const std::shared_ptr<Tween>& tween) : tween_(tween), id_(tween ? tween->id() : 0) {}

  // The tween's identifier (0 for an empty handle): cancel it through its engine.
  int id() const;
  bool alive() const;

  Handle& setEase(Ease ease);
  Handle& setDelay(float seconds);
  Handle& setPingPong(int legs = kInfinite);
  Handle& setUnscaled(bool unscaled = true);
  Handle& onComplete(std::function<void()> fn);
  Handle& setName(std::string name);
  Handle& setTarget(const void* target);
  Handle& setOwner(const void* owner);

 private:
  std::shared_ptr<Tween> lock() const;
  std::weak_ptr<Tween> tween_;
  int id_ = 0;
};

}  // namespace sp::tween
