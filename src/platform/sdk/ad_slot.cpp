/*
 * Moves one ad from empty through loading to loaded, and back to empty when it is shown or
 * released. Each load or release takes a new generation number, so a queued answer carrying an
 * older one does nothing.
 */
#include "platform/sdk/ad_slot.h"

namespace sp {

AdSlot::AdSlot(AdService& service, AdNetwork network, std::string label)
    : service_(service), network_(network), label_(std::move(label)) {}

void AdSlot::load(std::function<void(bool)> answered) {
  const long gen = ++generation_;
  state_ = State::Loading;
  const NetworkSim& sim = service_.config().of(network_);
  std::weak_ptr<int> life = life_;
  service_.later(sim.loadSeconds, [this, life, gen, answered = std::move(answered)] {
    if (life.expired() || gen != generation_) return;  // gone, released or asked again since
    // Readiness is read when the answer arrives, not at the request.
    const bool filled = service_.config().of(network_).ready;
    state_ = filled ? State::Loaded : State::Empty;
    if (answered) answered(filled);
  });
}

void AdSlot::release() {
  ++generation_;
  state_ = State::Empty;
}

bool AdSlot::show(std::function<void()> opened, std::function<void(AdEnd)> ended) {
  if (state_ != State::Loaded || service_.showing()) return false;
  // Spent before the outcome is known, so a failed show also needs a new load.
  state_ = State::Empty;
  if (service_.config().of(network_).showFails) {
    service_.later(0.0f, [ended = std::move(ended)] { ended(AdEnd::Failed); });
    return true;
  }
  return service_.present(network_, label_, std::move(opened), std::move(ended));
}

}  // namespace sp
