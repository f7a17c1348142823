#pragma once
// SDK events: listeners subscribe and keep the returned Subscription; dropping it (for example
// when the listening component is destroyed) unsubscribes, so an event never reaches a listener
// that is gone.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sp {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, {})) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      reset();
      cancel_ = std::exchange(o.cancel_, {});
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }
  void reset() {
    if (cancel_) std::exchange(cancel_, {})();
  }
  bool active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

template <class... A> class Event {
 public:
  using Handler = std::function<void(A...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription subscribe(Handler handler) {
    const long id = ++state_->nextId;
    state_->handlers.push_back({id, std::move(handler)});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) std::erase_if(s->handlers, [id](const Entry& e) { return e.id == id; });
    });
  }

  // Each listener subscribed when the event fires and still subscribed when its turn comes runs
  // once; a listener may unsubscribe itself or others while it runs.
  void operator()(A... args) const {
    std::vector<long> ids;
    for (const Entry& e : state_->handlers) ids.push_back(e.id);
    for (long id : ids) {
      Handler h;
      for (const Entry& e : state_->handlers)
        if (e.id == id) h = e.handler;
      if (h) h(args...);
    }
  }
  size_t listenerCount() const { return state_->handlers.size(); }

 private:
  struct Entry {
    long id;
    Handler handler;
  };
  struct State {
    long nextId = 0;
    std::vector<Entry> handlers;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace sp
