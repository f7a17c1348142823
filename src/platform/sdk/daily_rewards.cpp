/*
 * Hands out one prize per day from a list, keeping the last claim's time and day number in the
 * preferences. Both the waiting time and the day on offer are worked out from those two values at
 * each call.
 */
#include "platform/sdk/daily_rewards.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"

namespace sp {

void DailyRewards::awake() {
  claimFirstInstance();
}

void DailyRewards::onDestroy() {
  releaseInstance();
}

int DailyRewards::availableDay() const {
  const PrefStore& prefs = engine().prefs();
  const auto last = readClaimTime(prefs, kLastClaimKey);
  const int lastDay = prefs.getInt(kLastDayKey);
  if (!last || rewards.empty() || lastDay <= 0) return 1;
  // With seven prizes and day 3 claimed last, 30 hours later day 4 is on offer; after 48 hours the
  // run restarts at day 1, as it does after day 7.
  if (*last <= clock() - 2 * kDaySeconds) return 1;
  return lastDay >= static_cast<int>(rewards.size()) ? 1 : lastDay + 1;
}

int64_t DailyRewards::secondsToNextClaim() const {
  // A clock set back behind the last claim waits for 24 hours from now: no second claim, and
  // no prize locked for the whole gap either.
  return secondsLeft(clock(), readClaimTime(engine().prefs(), kLastClaimKey), kDaySeconds);
}

bool DailyRewards::canClaim() const { return !rewards.empty() && secondsToNextClaim() == 0; }

Prize DailyRewards::GetReward(int day) const {
  if (day < 1 || day > static_cast<int>(rewards.size())) return {};
  return rewards[static_cast<size_t>(day - 1)];
}

void DailyRewards::ClaimPrize() {
  if (!canClaim()) {
    Log::warning("DailyRewards: no prize to claim yet");
    return;
  }
  // Must come before the new claim time is stored, or a lapsed run would look unbroken.
  const int day = availableDay();
  const Prize prize = GetReward(day);
  PrefStore& prefs = engine().prefs();
  addToKey(prefs, coinsKey, prize.reward);
  if (!lastPrizeKey.empty()) prefs.setInt(lastPrizeKey, prize.reward);
  writeClaimTime(prefs, kLastClaimKey, clock());
  prefs.setInt(kLastDayKey, day);
  engine().flushPrefs();
  onClaimPrize(day);
}

SP_OPERATIONS(DailyRewards, ClaimPrize);

}  // namespace sp
