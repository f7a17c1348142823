#pragma once
// Tallies claimed daily prizes under "MY_REWARD_KEY" while it is enabled.
#include "platform/core/component.h"
#include "platform/sdk/event.h"

class IntegrationDailyRewards : public sp::Component {
  SP_COMPONENT(IntegrationDailyRewards)
 public:
  void OnClaimPrizeDailyRewards(int day);

 protected:
  void onEnable() override;
  void start() override;
  void onDisable() override;

 private:
  void subscribe();
  sp::Subscription claim_;
};
