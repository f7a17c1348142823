#include "platform/tween/tween.h"

namespace sp::tween {
namespace {
// Frame times summed in float fall short of a round duration by a few ulps; a leg that is this
// close to its end ends in that frame rather than one frame late.
constexpr float kEndSlack = 1e-5f;
// Legs one frame may finish: a leg far shorter than a frame changes the frame time by nothing
// in float, so the loop is bounded by count, not by the time left.
constexpr int kMaxLegsPerFrame = 64;
}  // namespace

Tween::Tween(int id, float duration, Ease ease, std::function<void()> begin, std::function<void(float)> apply)
    : id_(id),
      duration_(duration > 0.0f ? duration : 0.0f),
      ease_(ease),
      begin_(std::move(begin)),
      apply_(std::move(apply)) {}

bool Tween::advance(float dt) {
  if (dead_) return true;
  for (int legs = 0; legs < kMaxLegsPerFrame; ++legs) {
    const float legLength = delay_ + duration_;
    if (clock_ + dt < legLength - kEndSlack) {
      clock_ += dt;
      if (clock_ >= delay_) {
        begin();
        applyAt((clock_ - delay_) / duration_);
      }
      return false;
    }
    dt -= legLength - clock_;
    begin();
    applyAt(1.0f);
    ++leg_;
    clock_ = 0.0f;
    if (legs_ != kInfinite && leg_ >= legs_) {
      finish();
      return true;
    }
    // A zero-length leg of an endless loop would spin here for ever: one leg per frame then.
    if (legLength <= 0.0f || dt <= 0.0f) return false;
  }
  return false;
}

void Tween::kill(bool complete) {
  if (dead_) return;
  if (!complete) {
    dead_ = true;
    return;
  }
  begin();
  if (legs_ != kInfinite) leg_ = legs_ - 1;
  applyAt(1.0f);
  finish();
}

void Tween::begin() {
  if (begun_) return;
  begun_ = true;
  if (begin_) begin_();
}

void Tween::applyAt(float legProgress) {
  if (!apply_) return;
  const bool back = leg_ % 2 == 1;
  apply_(evaluate(ease_, back ? 1.0f - legProgress : legProgress));
}

void Tween::finish() {
  dead_ = true;
  // Moved out first: the callback may start new tweens or drop this one.
  if (auto fn = std::move(onComplete_)) fn();
}

int Handle::id() const { return id_; }

bool Handle::alive() const {
  auto t = tween_.lock();
  return t && !t->dead();
}

std::shared_ptr<Tween> Handle::lock() const {
  auto t = tween_.lock();
  return t && !t->dead() ? t : nullptr;
}

Handle& Handle::setEase(Ease ease) {
  if (auto t = lock()) t->setEase(ease);
  return *this;
}
Handle& Handle::setDelay(float seconds) {
  if (auto t = lock()) t->setDelay(seconds);
  return *this;
}
Handle& Handle::setPingPong(int legs) {
  if (auto t = lock()) t->setPingPong(legs);
  return *this;
}
Handle& Handle::setUnscaled(bool unscaled) {
  if (auto t = lock()) t->setUnscaled(unscaled);
  return *this;
}
Handle& Handle::onComplete(std::function<void()> fn) {
  if (auto t = lock()) t->setOnComplete(std::move(fn));
  return *this;
}
Handle& Handle::setName(std::string name) {
  if (auto t = lock()) t->setName(std::move(name));
  return *this;
}
Handle& Handle::setTarget(const void* target) {
  if (auto t = lock()) t->setTarget(target);
  return *this;
}
Handle& Handle::setOwner(const void* owner) {
  if (auto t = lock()) t->setOwner(owner);
  return *this;
}

}  // namespace sp::tween
