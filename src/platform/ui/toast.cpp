/*
 * Keeps each toast in a list local to the engine, which show appends to; takeNew advances an index
 * through it and removes nothing, so all and current are unaffected.
 */
#include "platform/ui/toast.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sp {
namespace {
struct ToastState {
  std::vector<ToastMessage> all;
  size_t taken = 0;
};
ToastState& state() { return Engine::current().local<ToastState>(); }
}  // namespace

void Toast::show(std::string text) {
  Log::info("Toast: " + text);
  state().all.push_back({std::move(text), Engine::current().time().unscaledTime});
}

const std::vector<ToastMessage>& Toast::all() { return state().all; }

std::vector<ToastMessage> Toast::takeNew() {
  ToastState& s = state();
  std::vector<ToastMessage> out(s.all.begin() + static_cast<long>(s.taken), s.all.end());
  s.taken = s.all.size();
  return out;
}

const ToastMessage* Toast::current(double now) {
  const auto& all = state().all;
  if (all.empty()) return nullptr;
  const ToastMessage& last = all.back();
  // A toast exactly 2 seconds old still counts. The pointer is into the list, so a later show may
  // invalidate it.
  return now - last.shownAt <= kShortSeconds ? &last : nullptr;
}

}  // namespace sp
