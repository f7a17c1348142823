/*
 * Checks the daily and the timed reward components against a clock that the test moves by hand, so
 * that days pass without waiting. A claim adds coins to the preferences under the configured key
 * and raises onClaimPrize; whether the next one is open depends on the time since the last. Daily
 * rewards go through their list in order and start over after a missed day, while timed ones pay
 * the reward at the index they report.
 */
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/sdk/daily_rewards.h"
#include "platform/sdk/timed_rewards.h"
#include "support/engine_fixture.h"

namespace sp::test {
namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kStart = 1'800'000'000;  // a Friday in 2027

class DailyRewardsTest : public EngineTest {
 protected:
  DailyRewardsTest() {
    scene([this](Scene& s) {
      daily = &s.createObject("Daily").addComponent<DailyRewards>();
      daily->rewards = {{"coins", 10}, {"coins", 20}, {"coins", 30}};
      daily->coinsKey = "Coins";
      daily->lastPrizeKey = "Last";
      // Reads now at each call, so a test moves time by assigning to it.
      daily->clock = [this] { return now; };
    });
    // Gives the new component a frame in the engine before a test uses it.
    frames(1);
    sub = daily->onClaimPrize.subscribe([this](int day) { claimed.push_back(day); });
  }
  DailyRewards* daily = nullptr;
  int64_t now = kStart;
  std::vector<int> claimed;
  Subscription sub;
};

TEST_F(DailyRewardsTest, ClaimsOnConsecutiveDaysWalkTheListAndWrap) {
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(daily->canClaim()) << i;
    daily->ClaimPrize();
    // 25 hours are past the wait of 24 but not yet a missed day, so each claim moves one day on.
    // The fourth finds the list of three used up and pays day 1 again.
    now += 25 * kHour;
  }
  EXPECT_EQ(claimed, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(engine().prefs().getInt("Coins"), 10 + 20 + 30 + 10);
  // This key holds the amount of the latest prize, not the sum: day 1 pays 10.
  EXPECT_EQ(engine().prefs().getInt("Last"), 10);
}

TEST_F(DailyRewardsTest, OneClaimPerTwentyFourHoursAndAMissedDayStartsOver) {
  daily->ClaimPrize();
  now += 23 * kHour;
  EXPECT_FALSE(daily->canClaim());
  EXPECT_EQ(daily->secondsToNextClaim(), kHour);
  daily->ClaimPrize();
  EXPECT_EQ(claimed.size(), 1u) << "a claim before its time pays nothing";
  // 23 + 1 hours: exactly 24 are enough, and the claim pays day 2.
  now += kHour;
  daily->ClaimPrize();
  now += 49 * kHour;  // a day missed
  EXPECT_EQ(daily->availableDay(), 1);
  // Earlier than the last claim, so the time since then is negative. That must not open a claim.
  now = kStart - 5 * kHour;  // the clock was set back
  EXPECT_FALSE(daily->canClaim());
  EXPECT_EQ(claimed, (std::vector<int>{1, 2}));
  now = kStart - 700 * 24 * kHour;  // far back: the wait is one day, not the gap
  EXPECT_EQ(daily->secondsToNextClaim(), 24 * kHour);
}

TEST_F(DailyRewardsTest, AClaimIsKeptAcrossComponentsAndOnDisk) {
  daily->ClaimPrize();
  EXPECT_FALSE(engine().prefs().getString(DailyRewards::kLastClaimKey).empty());
  EXPECT_EQ(engine().prefs().getInt(DailyRewards::kLastDayKey), 1);
  engine().prefs().setString(DailyRewards::kLastClaimKey, "garbage");
  EXPECT_TRUE(daily->canClaim()) << "an unreadable time counts as never claimed";
  // Days count from 1, so with three rewards 0 and 4 lie outside the list and yield a reward of 0
  // instead of reading past it.
  EXPECT_EQ(daily->GetReward(0).reward, 0);
  EXPECT_EQ(daily->GetReward(4).reward, 0);
}

TEST_F(EngineTest, TimedPrizeOpensAfterItsPeriodAndDrawsAnIndex) {
  TimedRewards* timed = nullptr;
  int64_t now = kStart;
  scene([&](Scene& s) {
    timed = &s.createObject("Timed").addComponent<TimedRewards>();
    timed->rewards = {{"coins", 5}, {"coins", 6}};
    timed->period = 2 * kHour;
    timed->coinsKey = "Coins";
    timed->clock = [&] { return now; };
  });
  frames(1);
  std::vector<int> claimed;
  Subscription s = timed->onClaimPrize.subscribe([&](int i) { claimed.push_back(i); });
  // The first claim is open at once. The one an hour later falls inside the period of two hours
  // and pays nothing, and the one at exactly two hours pays again.
  timed->ClaimPrize();
  now += kHour;
  timed->ClaimPrize();
  ASSERT_EQ(claimed.size(), 1u);
  now += kHour;
  timed->ClaimPrize();
  ASSERT_EQ(claimed.size(), 2u);
  // The test does not assume which index is drawn: it adds up the rewards at the two indexes that
  // were reported.
  EXPECT_EQ(engine().prefs().getInt("Coins"), timed->GetReward(claimed[0]).reward + timed->GetReward(claimed[1]).reward);
  // The last claim now lies 5000 hours ahead. The wait is held to one full period of 2 hours
  // instead of growing to 5002.
  now -= 5000 * kHour;  // the clock was set back
  EXPECT_EQ(timed->secondsToNextClaim(), 2 * kHour);
}

}  // namespace
}  // namespace sp::test
