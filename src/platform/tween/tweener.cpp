/*
 * Keeps a list of shared tweens, steps the live ones each frame and erases the dead ones once no
 * callback can still be running. Stops go through killIf, which collects matches before killing
 * them. Both advance and killIf raise depth_ around callbacks, so nested calls leave the list's
 * elements in place until the outermost sweep.
 */
#include "platform/tween/tweener.h"

#include <algorithm>

namespace sp::tween {

Tweener::Tweener(std::string name, Ease defaultEase) : name_(std::move(name)), defaultEase_(defaultEase) {}

Handle Tweener::add(float duration, std::function<void()> begin, std::function<void(float)> apply) {
  auto t = std::make_shared<Tween>(nextId_++, duration, defaultEase_, std::move(begin), std::move(apply));
  tweens_.push_back(t);
  return Handle(t);
}

Handle Tweener::delayedCall(float seconds, std::function<void()> fn) {
  // The wait is the tween's duration; it drives no value and fn is its completion callback.
  return add(seconds, {}, {}).onComplete(std::move(fn));
}

void Tweener::advance(float scaledDt, float unscaledDt) {
  ++depth_;
  // Tweens started by callbacks during this pass begin moving next frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // The copied pointer keeps the tween alive, even if a callback grows tweens_ and moves its
    // storage.
    std::shared_ptr<Tween> t = tweens_[i];
    if (!t->dead()) t->advance(t->unscaled() ? unscaledDt : scaledDt);
  }
  --depth_;
  sweep();
}

int Tweener::killIf(const std::function<bool(const Tween&)>& pick, bool complete) {
  // Collected first because a completion callback may add to tweens_, which would invalidate the
  // iterators of a loop over it.
  std::vector<std::shared_ptr<Tween>> picked;
  for (const auto& t : tweens_)
    if (!t->dead() && pick(*t)) picked.push_back(t);
  ++depth_;
  for (const auto& t : picked) t->kill(complete);
  --depth_;
  sweep();
  return static_cast<int>(picked.size());
}

bool Tweener::cancel(int id, bool complete) {
  return killIf([id](const Tween& t) { return t.id() == id; }, complete) > 0;
}

int Tweener::cancel(std::string_view name, bool complete) {
  return killIf([name](const Tween& t) { return !t.name().empty() && t.name() == name; }, complete);
}

int Tweener::killTarget(const void* target, bool complete, std::string_view name) {
  // Tweens without a target hold null, so a null argument would otherwise match all of them.
  if (!target) return 0;
  return killIf([target, name](const Tween& t) { return t.target() == target && (name.empty() || t.name() == name); },
                complete);
}

int Tweener::killAll(bool complete) {
  return killIf([](const Tween&) { return true; }, complete);
}

int Tweener::forget(const void* key) {
  if (!key) return 0;
  return killIf([key](const Tween& t) { return t.target() == key || t.owner() == key; }, false);
}

bool Tweener::isTweening(int id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const auto& t) { return !t->dead() && t->id() == id; });
}

bool Tweener::isTweening(const void* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [target](const auto& t) { return !t->dead() && t->target() == target; });
}

size_t Tweener::count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead(); }));
}

void Tweener::sweep() {
  // A cancel made from a callback in advance takes depth_ from 1 to 2 and back to 1, so its sweep
  // stops here; erasing would shift the elements advance still indexes up to n.
  if (depth_ > 0) return;
  std::erase_if(tweens_, [](const auto& t) { return t->dead(); });
}

}  // namespace sp::tween
