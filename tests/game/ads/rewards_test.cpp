/*
 * Follows a reward from its request to the coins. Requests are kept as preference flags, and
 * OnRewardedComplete::GiveReward() reads them when a video completes, pays, and closes the
 * request. The first tests set the flags and call it directly; the next go through the loader and
 * a simulated player, where the payout comes only after frames have run. The last group adds the
 * daily and timed reward packages, whose claims feed a tally and supply the sum that a doubled
 * daily reward pays again.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "game/ads/IntegrationDailyRewards.h"
#include "game/ads/IntegrationTimedRewards.h"
#include "game/ads/OnRewardedComplete.h"
#include "game/common/pref_keys.h"
#include "platform/sdk/daily_rewards.h"
#include "platform/sdk/timed_rewards.h"
#include "support/case_name.h"

namespace sp::test {
namespace {

// The flags before a completion and the state expected after it.
struct PayoutCase {
  const char* name;
  // Written over a starting total of 1000; keys left out stay unset.
  std::map<std::string, int> before;
  int paid;
  int freeCashAfter;
  int doubleAfter;
};

class PayoutTest : public AdsTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(PayoutTest, GiveRewardPaysWhatTheFlagsSay) {
  startAds();
  PrefStore& prefs = engine().prefs();
  // Starting above zero shows that a payout adds to the total and does not replace it.
  prefs.setInt(keys::TotalEarning, 1000);
  for (const auto& [k, v] : GetParam().before) prefs.setInt(k, v);
  OnRewardedComplete::instance->GiveReward();
  EXPECT_EQ(coins(), 1000 + GetParam().paid);
  EXPECT_EQ(prefs.getInt(keys::FreeCash), GetParam().freeCashAfter);
  EXPECT_EQ(prefs.getInt(keys::DoubleDailyReward), GetParam().doubleAfter);
  // Repeated for all rows, including the forced one, where FreeCash is still 1 and yet nothing may
  // be paid.
  OnRewardedComplete::instance->GiveReward();
  EXPECT_EQ(coins(), 1000 + GetParam().paid) << "a second completion pays nothing";
}

// The special flags replace the normal 100 instead of adding to it: a double pays the stored daily
// prize, 70 here, and Earn1000 pays 1000. A double without a stored prize pays 0 but still uses up
// the request. GamePlayReward marks a forced video, which pays nothing and leaves FreeCash open.
INSTANTIATE_TEST_SUITE_P(
    Flags, PayoutTest,
    ::testing::Values(PayoutCase{"Voluntary", {{keys::FreeCash, 1}}, 100, 0, 0},
                      PayoutCase{"DoubleDaily", {{keys::FreeCash, 1}, {keys::DoubleDailyReward, 1}, {keys::dailyReward, 70}}, 70, 0, 0},
                      PayoutCase{"DoubleWithoutAClaim", {{keys::FreeCash, 1}, {keys::DoubleDailyReward, 1}}, 0, 0, 0},
                      PayoutCase{"Earn1000", {{keys::FreeCash, 1}, {keys::Earn1000, 1}}, 1000, 0, 0},
                      PayoutCase{"ForcedAfterPauseRestart", {{keys::FreeCash, 1}, {keys::GamePlayReward, 1}}, 0, 1, 0},
                      PayoutCase{"NothingRequested", {}, 0, 0, 0}),
    CaseName());

// 2147483600 + 100 would pass the largest int, 2147483647, by 53, so only 47 coins are added.
TEST_F(AdsTest, PayoutSaturatesInsteadOfOverflowing) {
  startAds();
  engine().prefs().setInt(keys::TotalEarning, 2147483600);
  engine().prefs().setInt(keys::FreeCash, 1);
  OnRewardedComplete::instance->GiveReward();
  EXPECT_EQ(coins(), 2147483647);
}

TEST_F(AdsTest, VoluntaryVideoThroughTheFacadePaysOnceOnCompletion) {
  startAds();
  setAdsAmount(1);
  // Stores the request and shows the video; an amount of 1 sends it to AdMob without a draw.
  loader().FreeCash();
  EXPECT_EQ(coins(), 0) << "nothing until the video completes";
  frames(4);
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(engine().prefs().getInt(keys::FreeCash), 0);
  OnRewardedComplete::instance->GiveReward();
  EXPECT_EQ(coins(), 100);
}

// Only a completed video closes a request. After a skip or a close FreeCash stays at 1, so a later
// video can still earn the coins.
TEST_F(AdsTest, SkippedOrClosedVideosKeepTheRequestOpen) {
  startAds();
  setAdsAmount(1);
  for (PlayerAction a : {PlayerAction::Skip, PlayerAction::Close}) {
    sim().of(AdNetwork::AdMob).player = a;
    loader().FreeCash();
    ASSERT_TRUE(ads().showing()) << playerActionName(a);
    frames(4);
    EXPECT_EQ(coins(), 0) << playerActionName(a);
    EXPECT_EQ(engine().prefs().getInt(keys::FreeCash), 1);
  }
}

TEST_F(AdsTest, PauseRestartForcedVideoPaysNothing) {
  startAds();
  setAdsAmount(4);
  engine().prefs().setInt(keys::FreeCash, 1);  // a voluntary request still open
  // Marks the coming video as forced, which must win over the voluntary request set above.
  engine().prefs().setInt(keys::GamePlayReward, 1);
  loader().Pause_RestartAds();
  ASSERT_TRUE(ads().showing());
  frames(6);
  // Makes sure the video has ended, so the zero below is a decision and not just a payout still to
  // come.
  EXPECT_FALSE(ads().showing());
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(engine().prefs().getInt(keys::FreeCash), 1);
}

class ClaimHooksTest : public AdsTest {
 protected:
  // Builds the ad objects together with both reward packages and their hooks, and runs the frames
  // in which the hooks subscribe. It must come first in each test, as the pointers are null until
  // then.
  void build() {
    scene([this](Scene& s) {
      scenes::addAds(s);
      Object& d = s.createObject("Daily");
      daily = &d.addComponent<DailyRewards>();
      daily->rewards = {{"coins", 40}, {"coins", 80}};
      // Claims go straight into the coin total and are remembered under dailyReward, the key a
      // doubled payout reads.
      daily->coinsKey = keys::TotalEarning;
      daily->lastPrizeKey = keys::dailyReward;
      dailyHook = &d.addComponent<IntegrationDailyRewards>();
      // The timed hook comes before its package in the scene: it subscribes once all exist.
      Object& t = s.createObject("Timed");
      timedHook = &t.addComponent<IntegrationTimedRewards>();
      timed = &t.addComponent<TimedRewards>();
      timed->rewards = {{"gems", 5}};
    });
    frames(3);
  }
  DailyRewards* daily = nullptr;
  TimedRewards* timed = nullptr;
  IntegrationDailyRewards* dailyHook = nullptr;
  IntegrationTimedRewards* timedHook = nullptr;
};

TEST_F(ClaimHooksTest, ClaimsAreTalliedWhileTheHookIsEnabled) {
  build();
  daily->ClaimPrize();
  timed->ClaimPrize();
  // One tally takes both packages whatever the unit: 40 coins and 5 gems make 45.
  EXPECT_EQ(engine().prefs().getInt(keys::MY_REWARD_KEY), 45);
  EXPECT_TRUE(Log::contains("Prize claimed: coins 40"));
  EXPECT_TRUE(Log::contains("Prize claimed: gems 5"));
  timedHook->setEnabled(false);
  // Clears the remembered claim so that the timer does not hold back the next one; a refused claim
  // would leave 45 as well and say nothing about the hook.
  engine().prefs().setString(TimedRewards::kLastClaimKey, "");
  timed->ClaimPrize();
  EXPECT_EQ(engine().prefs().getInt(keys::MY_REWARD_KEY), 45) << "claimed while the hook is disabled";
}

// The claim pays 40 and stores it. The completed video then pays the stored 40 again, giving 80,
// and not the usual 100.
TEST_F(ClaimHooksTest, DoubleRewardPaysTheDailyPrizeAgain) {
  build();
  daily->ClaimPrize();
  EXPECT_EQ(coins(), 40);
  EXPECT_EQ(engine().prefs().getInt(keys::dailyReward), 40);
  setAdsAmount(1);
  // Has to be set before the video completes, since the payout looks at the flags at that moment.
  engine().prefs().setInt(keys::DoubleDailyReward, 1);
  loader().FreeCash();
  frames(4);
  EXPECT_EQ(coins(), 80);
  EXPECT_EQ(engine().prefs().getInt(keys::DoubleDailyReward), 0);
}

}  // namespace
}  // namespace sp::test
