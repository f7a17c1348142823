#pragma once
// The single coin payout after a rewarded video was watched to the end. Every ad network
// reports completion here; the preference flags decide what, if anything, is paid.
#include "platform/core/component.h"

class OnRewardedComplete : public sp::Component {
  SP_COMPONENT(OnRewardedComplete)
 public:
  static inline OnRewardedComplete* instance = nullptr;

  void GiveReward();

 protected:
  void awake() override;
  void onDestroy() override;
};
