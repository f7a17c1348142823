#pragma once
// The single coin payout after a rewarded video was watched to the end. Every ad network
// reports completion here; the preference flags decide what, if anything, is paid.
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

class OnRewardedComplete : public sp::Component, public sp::SingleInstance<OnRewardedComplete> {
  SP_COMPONENT(OnRewardedComplete)
 public:
  void GiveReward();

 protected:
  void awake() override;
  void onDestroy() override;
};
