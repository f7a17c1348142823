#pragma once
// Tallies claimed timed prizes under "MY_REWARD_KEY" while it is enabled.
#include "platform/core/component.h"
#include "platform/sdk/event.h"

class IntegrationTimedRewards : public sp::Component {
  SP_COMPONENT(IntegrationTimedRewards)
 public:
  void OnClaimPrizeTimedRewards(int index);

 protected:
  void onEnable() override;
  void start() override;
  void onDisable() override;

 private:
  void subscribe();
  sp::Subscription claim_;
};
