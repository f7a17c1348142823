/*
 * Gates a random prize behind a stored claim time. The wait is worked out from the preference
 * store and the clock at each query, so nothing has to tick. ClaimPrize() makes the check itself,
 * and a caller needn't ask first.
 */
#include "platform/sdk/timed_rewards.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"

namespace sp {

void TimedRewards::awake() {
  claimFirstInstance();
}

void TimedRewards::onDestroy() {
  releaseInstance();
}

int64_t TimedRewards::secondsToNextClaim() const {
  return secondsLeft(clock(), readClaimTime(engine().prefs(), kLastClaimKey), period);
}

bool TimedRewards::canClaim() const { return !rewards.empty() && secondsToNextClaim() == 0; }

Prize TimedRewards::GetReward(int index) const {
  if (index < 0 || index >= static_cast<int>(rewards.size())) return {};
  return rewards[static_cast<size_t>(index)];
}

void TimedRewards::ClaimPrize() {
  if (!canClaim()) {
    Log::warning("TimedRewards: no prize to claim yet");
    return;
  }
  // The list can't be empty here, because canClaim() has refused that case.
  const int index = engine().random().range(0, static_cast<int>(rewards.size()));
  PrefStore& prefs = engine().prefs();
  addToKey(prefs, coinsKey, GetReward(index).reward);
  writeClaimTime(prefs, kLastClaimKey, clock());
  // Coins and claim time are both stored before the flush and before listeners run, so with a
  // positive period a listener that claims again finds the timer already started.
  engine().flushPrefs();
  onClaimPrize(index);
}

SP_OPERATIONS(TimedRewards, ClaimPrize);

}  // namespace sp
