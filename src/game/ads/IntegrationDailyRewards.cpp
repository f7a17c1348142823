#include "game/ads/IntegrationDailyRewards.h"

#include "game/ads/ads_support.h"
#include "platform/core/operations.h"
#include "platform/sdk/daily_rewards.h"

// The daily-rewards component may come later in the scene than this hook; start() tries again
// once every component of the scene exists.
void IntegrationDailyRewards::onEnable() { subscribe(); }
void IntegrationDailyRewards::start() { subscribe(); }
void IntegrationDailyRewards::onDisable() { claim_.reset(); }

void IntegrationDailyRewards::subscribe() {
  if (claim_.active() || !sp::DailyRewards::instance) return;
  claim_ = sp::DailyRewards::instance->onClaimPrize.subscribe([this](int day) { OnClaimPrizeDailyRewards(day); });
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  if (sp::DailyRewards::instance) ads::tallyPrize(sp::DailyRewards::instance->GetReward(day));
}

SP_OPERATIONS(IntegrationDailyRewards, OnClaimPrizeDailyRewards);
