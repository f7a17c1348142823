#include "game/ads/IntegrationTimedRewards.h"

#include "game/ads/ads_support.h"
#include "platform/core/operations.h"
#include "platform/sdk/timed_rewards.h"

// The timed-rewards component may come later in the scene than this hook; start() tries again
// once every component of the scene exists.
void IntegrationTimedRewards::onEnable() { subscribe(); }
void IntegrationTimedRewards::start() { subscribe(); }
void IntegrationTimedRewards::onDisable() { claim_.reset(); }

void IntegrationTimedRewards::subscribe() {
  if (claim_.active() || !sp::TimedRewards::instance) return;
  claim_ = sp::TimedRewards::instance->onClaimPrize.subscribe([this](int index) { OnClaimPrizeTimedRewards(index); });
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
  if (sp::TimedRewards::instance) ads::tallyPrize(sp::TimedRewards::instance->GetReward(index));
}

SP_OPERATIONS(IntegrationTimedRewards, OnClaimPrizeTimedRewards);
