#pragma once
// The timed prize: claimable once its timer (period seconds after the last claim) has run
// out; a claim draws one prize of the list, adds it to coinsKey, writes the store to disk and
// fires onClaimPrize with the prize's index. The package keeps its own state under the key below.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/sdk/event.h"
#include "platform/sdk/prizes.h"

namespace sp {

class TimedRewards : public Component, public SingleInstance<TimedRewards> {
  SP_COMPONENT(TimedRewards)
 public:
    static constexpr const char* kLastClaimKey = "TimedRewards.LastClaimTime";

  std::vector<Prize> rewards;
  int64_t period = 3600;  // seconds from one claim to the next
  std::string coinsKey;   // integer key a claim adds the prize to; "" for none
  WallClock clock = systemSeconds;
  Event<int> onClaimPrize;

  bool canClaim() const;
  int64_t secondsToNextClaim() const;
  // The prize at index; an empty prize outside the list.
  Prize GetReward(int index) const;
  void ClaimPrize();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace sp
