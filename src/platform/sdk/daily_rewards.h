#pragma once
// The daily prize: one claim per 24 hours, the prize of day 1, 2, ... of the list on
// consecutive days, back to day 1 after the last day or when a day was missed (48 hours
// without a claim). A claim adds the prize to coinsKey, stores its amount in lastPrizeKey,
// writes the store to disk and fires onClaimPrize with the day (from 1). The package keeps its
// own state under the keys below.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/sdk/event.h"
#include "platform/sdk/prizes.h"

namespace sp {

class DailyRewards : public Component, public SingleInstance<DailyRewards> {
  SP_COMPONENT(DailyRewards)
 public:
    static constexpr const char* kLastClaimKey = "DailyRewards.LastClaimTime";
  static constexpr const char* kLastDayKey = "DailyRewards.LastRewardDay";
  static constexpr int64_t kDaySeconds = 24 * 3600;

  std::vector<Prize> rewards;  // day 1 first
  std::string coinsKey;        // integer key a claim adds the prize to; "" for none
  std::string lastPrizeKey;    // integer key that keeps the amount claimed last; "" for none
  WallClock clock = systemSeconds;
  Event<int> onClaimPrize;

  // The day the next claim pays, from 1.
  int availableDay() const;
  bool canClaim() const;
  // Seconds until the next claim opens; 0 when one is open.
  int64_t secondsToNextClaim() const;
  // The prize of a day from 1; an empty prize outside the list.
  Prize GetReward(int day) const;
  void ClaimPrize();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace sp
