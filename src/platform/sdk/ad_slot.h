#pragma once
// One ad unit of a simulated network: at most one loaded ad, filled or refused after the
// network's load time, consumed when shown.
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/ad_service.h"

namespace sp {

class AdSlot {
 public:
  AdSlot(AdService& service, AdNetwork network, std::string label);

  // Requests an ad; a request made while one is pending replaces it. answered(filled) runs
  // on a later frame, unless the slot was released or asked again meanwhile.
  void load(std::function<void(bool filled)> answered);
  bool loaded() const { return state_ == State::Loaded; }
  bool loading() const { return state_ == State::Loading; }
  // Drops the loaded ad and any pending answer.
  void release();
  // Shows the loaded ad (and consumes it). False, with nothing scheduled, when none is loaded
  // or another ad is up. A network set to fail its shows reports Failed without opening.
  bool show(std::function<void()> opened, std::function<void(AdEnd)> ended);

  const std::string& label() const { return label_; }

 private:
  enum class State { Empty, Loading, Loaded };
  AdService& service_;
  AdNetwork network_;
  std::string label_;
  State state_ = State::Empty;
  long generation_ = 0;
  // Answers still queued in the service check it, so a slot may go before they arrive.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace sp
