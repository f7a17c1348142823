/*
 * Checks which networks an ad request asks, in which order, and how the ad components live across
 * scenes. The AdsAmount remote setting selects the behaviour: from 2 to 5 the loader draws an
 * index and follows that row of a table, while the other tested values follow fixed rules. The
 * order is read through asked(), which turns readiness queries into network names and consumes the
 * record, so each call covers only the requests since the previous one. Making networks unready
 * forces a request through its whole chain. Later tests cover singletons, play time, cross
 * promotion and analytics names.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ads_fixture.h"
#include "game/ads/AdIds.h"
#include "game/ads/AdmobController.h"
#include "game/ads/ApplovinController.h"
#include "game/ads/FilesAdsManager.h"
#include "game/ads/OnRewardedComplete.h"
#include "game/common/pref_keys.h"
#include "platform/core/operations.h"
#include "platform/sdk/analytics.h"
#include "support/case_name.h"

namespace sp::test {
namespace {

using Order = std::vector<std::string>;
const std::string M = "AdMob", L = "AppLovin", I = "ironSource", IR = "ironSource rewarded", EV = "engine video",
                  ER = "engine rewardedVideo";

// The expected chain for one kind of request, one AdsAmount and one drawn index.
struct Row {
  bool rewarded;
  // The index runs from 0 to amount - 1, except that an amount of 5 still has only four rows, 0 to
  // 3.
  int amount, index;
  Order order;
};

// Tables A (rewarded) and B (interstitial), row by row.
const Row kTables[] = {
    {true, 2, 0, {M, L}},
    {true, 2, 1, {L, M}},
    {true, 3, 0, {M, L, IR}},
    {true, 3, 1, {L, IR, M}},
    {true, 3, 2, {IR, M, L}},
    {true, 4, 0, {M, L, IR, ER}},
    {true, 4, 1, {L, IR, ER, M}},
    {true, 4, 2, {IR, ER, M, L}},
    {true, 4, 3, {ER, L, M, IR}},
    {true, 5, 0, {M, L, IR, ER}},
    {true, 5, 1, {L, IR, M, ER}},
    {true, 5, 2, {IR, M, L, ER}},
    {true, 5, 3, {ER, IR, L, M}},
    {false, 2, 0, {M, L}},
    {false, 2, 1, {L}},
    {false, 3, 0, {M, L, I}},
    {false, 3, 1, {L, I}},
    {false, 3, 2, {I}},
    {false, 4, 0, {M, L, I, EV}},
    {false, 4, 1, {L, I, EV}},
    {false, 4, 2, {I, EV}},
    {false, 4, 3, {EV}},
    {false, 5, 0, {M, L, I, EV}},
    {false, 5, 1, {L, I, M, EV}},
    {false, 5, 2, {IR, M, L, EV}},
    {false, 5, 3, {EV, I, M, L}},
};

// With nothing ready anywhere every request walks its whole row, so the row shows in the order
// of the networks' readiness queries. Draws are random: request until every row was drawn.
TEST_F(AdsTest, EveryDrawnRequestAsksTheNetworksOfItsTableRow) {
  allReady(false);
  startAds();
  std::set<std::tuple<bool, int, int>> seen;
  for (int amount = 2; amount <= 5; ++amount) {
    setAdsAmount(amount);
    // Every third request is rewarded, so each amount gets 20 rewarded and 40 interstitial ones.
    for (int i = 0; i < 60; ++i) {
      const bool rewarded = i % 3 == 0;
      rewarded ? loader().FilteredRewardedAd() : loader().FilteredInterstitialAds();
      // Taken after each request, so the list holds that request's queries and no earlier ones.
      const Order got = asked();
      const Row* row = nullptr;
      for (const Row& r : kTables)
        if (r.rewarded == rewarded && r.amount == amount && r.index == loader().rand) row = &r;
      // Fatal, because row is dereferenced below; it also catches an index outside the table.
      ASSERT_NE(row, nullptr) << "index " << loader().rand << " drawn for " << amount;
      EXPECT_EQ(got, row->order) << (rewarded ? "rewarded " : "interstitial ") << amount << "/" << row->index;
      seen.insert({rewarded, amount, row->index});
    }
  }
  // The set ignores repeats, so equal sizes mean that all 26 rows were drawn.
  EXPECT_EQ(seen.size(), std::size(kTables));
  // One line for each of the 240 requests, rewarded or not, since none found an ad.
  EXPECT_EQ(count("No Ads Available"), 4 * 60);
}

// Rewarded and interstitial requests share one memory of the last index, Old. Alternating the
// kinds shows that a draw for one also restricts the next draw for the other.
TEST_F(AdsTest, NoIndexTwiceInARowAcrossKindsAndNeverZeroFirst) {
  allReady(false);
  startAds();
  setAdsAmount(2);
  std::vector<int> drawn;
  for (int i = 0; i < 6; ++i) {
    i % 2 ? loader().FilteredRewardedAd() : loader().FilteredInterstitialAds();
    drawn.push_back(loader().rand);
    EXPECT_EQ(loader().Old, loader().rand);
  }
  // With two indexes and no repeats the sequence is forced: 0 is barred at first, so 1 comes, then
  // 0, then 1 again.
  EXPECT_EQ(drawn, (std::vector<int>{1, 0, 1, 0, 1, 0}));
  for (int amount = 3; amount <= 5; ++amount) {
    setAdsAmount(amount);
    for (int i = 0; i < 40; ++i) {
      // Read before the request, because the draw overwrites Old.
      const int before = loader().Old;
      i % 2 ? loader().FilteredRewardedAd() : loader().FilteredInterstitialAds();
      EXPECT_NE(loader().rand, before);
    }
  }
}

// The first draw is 1, whose interstitial row holds AppLovin alone; the second must be 0, whose
// row is AdMob and then AppLovin. No random outcome is left with two networks.
TEST_F(AdsTest, FirstInterstitialWithTwoNetworksAsksAppLovinOnlyThenBoth) {
  allReady(false);
  startAds();
  setAdsAmount(2);
  loader().FilteredInterstitialAds();
  EXPECT_EQ(asked(), (Order{L}));
  loader().FilteredInterstitialAds();
  EXPECT_EQ(asked(), (Order{M, L}));
}

struct AmountCase {
  const char* name;
  // nullopt leaves the setting absent, which must act like 0.
  std::optional<int> amount;
  bool admobReady;
  // The networks FreeCash() is expected to ask, in order.
  Order asked;
  int noAds;  // "No Ads Available" lines
  bool banner;
};

class AdsAmountTest : public AdsTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(AdsAmountTest, SelectsTheNetworksAndTheBanner) {
  const AmountCase& c = GetParam();
  allReady(false);
  // Comes after allReady(false), so AdMob is the only network that can have an ad.
  sim().of(AdNetwork::AdMob).ready = c.admobReady;
  startAds();
  if (c.amount) setAdsAmount(*c.amount);
  // A marker value. None of the amounts in these rows draws an index, so it must still be there
  // after the request.
  loader().Old = 3;
  loader().FreeCash();
  EXPECT_EQ(asked(), c.asked);
  EXPECT_EQ(count("No Ads Available"), c.noAds);
  EXPECT_EQ(loader().Old, 3) << "only drawn requests move Old";
  // The request is stored even when no network is asked, as with an absent or zero amount.
  EXPECT_EQ(engine().prefs().getString(keys::IsFreeCash), "Yes");
  EXPECT_EQ(engine().prefs().getInt(keys::FreeCash), 1);
  loader().ShowBanner_Bottom();
  bool shown = false;
  // asked() has already consumed the earlier entries, so a BannerView.Show found here comes from
  // the call above.
  for (const AdRecordEntry& e : ads().takeNew()) shown |= e.text == "BannerView.Show";
  EXPECT_EQ(shown, c.banner);
}

// Absent and 0 switch off both the request and the banner. 1 asks AdMob alone and logs when it has
// nothing. 7 and -1 fit no table, so no network is asked and nothing is logged, yet the banner
// still shows.
INSTANTIATE_TEST_SUITE_P(
    Amounts, AdsAmountTest,
    ::testing::Values(AmountCase{"Absent", std::nullopt, true, {}, 0, false},
                      AmountCase{"Zero", 0, true, {}, 0, false},
                      AmountCase{"OneAdmobReady", 1, true, {M}, 0, true},
                      AmountCase{"OneNothingReady", 1, false, {M}, 1, true},
                      AmountCase{"Seven", 7, true, {}, 0, true},
                      AmountCase{"Negative", -1, true, {}, 0, true}),
    CaseName());

// An amount of 4 would allow a fallback through four networks, so a single query shows that this
// operation ignores the tables.
TEST_F(AdsTest, AdmobOnlyAsksNoOtherNetwork) {
  allReady(false);
  startAds();
  setAdsAmount(4);
  loader().ShowAdmob_Onnly();
  EXPECT_EQ(asked(), (Order{M}));
  EXPECT_EQ(logTexts(), (std::vector<std::string>{"Ad not available"}));
}

// Calls the chain directly, without AdsAmount. Its order is its own: the engine's rewarded zone
// comes second, whereas the drawn rows that start with AdMob put AppLovin there.
TEST_F(AdsTest, RewardedChainFallsBackAdmobEngineAppLovinIronSource) {
  allReady(false);
  startAds();
  loader().ShowAdmob_Rewarded();
  EXPECT_EQ(asked(), (Order{M, ER, L, IR}));
  EXPECT_EQ(count("Reward based video ad is not ready yet"), 1);
}

// The interstitial counterpart, with the engine network last. Each expected line must appear once,
// so the chain does not start over.
TEST_F(AdsTest, InterstitialChainFallsBackAdmobAppLovinIronSourceEngine) {
  allReady(false);
  startAds();
  AdmobController::instance->ShowInterstitial();
  EXPECT_EQ(asked(), (Order{M, L, I, EV}));
  EXPECT_EQ(count("Interstitial is not ready yet"), 1);
  EXPECT_EQ(count("Showing interstitial ad"), 1);
}

// Only AppLovin has an ad. It is third in the rewarded chain, so AdMob and the engine are asked
// before it and ironSource not at all.
TEST_F(AdsTest, AChainStopsAtTheFirstNetworkWithAnAd) {
  allReady(false);
  sim().of(AdNetwork::AppLovin).ready = true;
  startAds();
  engine().prefs().setInt(keys::FreeCash, 1);
  loader().ShowAdmob_Rewarded();
  EXPECT_EQ(asked(), (Order{M, ER, L}));
  // Fatal, because the network is read through showing() on the next line.
  ASSERT_TRUE(ads().showing());
  EXPECT_EQ(ads().showing()->network, AdNetwork::AppLovin);
  frames(6);
  EXPECT_EQ(coins(), 100);
}

class OffPhoneTest : public AdsTest {
 protected:
  // Everything else in the fixture stays as on the phone, so any difference comes from the
  // platform.
  OffPhoneTest() : AdsTest(Platform::Desktop) {}
};

TEST_F(OffPhoneTest, AdOperationsReturnAtOnceWithoutALogLine) {
  startAds();
  setAdsAmount(4);
  // Called by name, the way scene objects would trigger them, so a missing operation name matters
  // here as well.
  for (const char* op : {"MainMenu_Ads", "PauseMenuAds", "Pause_RestartAds", "Pause_HomeAds", "GameOver_HomeAds",
                         "GameOver_NextAds", "GameOver_RestartAds", "ShowAdmob_Onnly", "ShowAdmob_Rewarded",
                         "ShowApplovinInterstitialAd", "ShowApplovinRewarded", "ShowIronSourceInterstitial",
                         "ShowIronSourceRewarded", "ShowEngineAds_VideoAd", "ShowEngineAds_RewardedVideo",
                         "ShowApplovinBannerAd", "ShowBanner_Top", "ShowBanner_Bottom", "ShowBanner", "HideBanner"})
    Operations::call(loader(), op, {});
  // Called apart from the list because it has an effect off the phone too: it writes its
  // preferences before any ad is considered.
  loader().FreeCash();
  EXPECT_TRUE(ads().takeNew().empty());
  EXPECT_TRUE(Log::lines().empty());
  EXPECT_EQ(engine().prefs().getInt(keys::FreeCash), 1) << "FreeCash still stores its keys";
}

// The second scene brings a full set of ad components. The newcomers must give way to the first
// set, otherwise references would change and the SDKs would start twice.
TEST_F(AdsTest, SingletonsKeepTheFirstAcrossSceneLoads) {
  startAds();
  AdsLoader* first = AdsLoader::instance;
  AdmobController* admob = AdmobController::instance;
  ApplovinController* applovin = ApplovinController::instance;
  FilesAdsManager* ironSource = FilesAdsManager::instance;
  AdIds* ids = AdIds::_instance;
  OnRewardedComplete* payout = OnRewardedComplete::instance;
  engine().registerScene("Again", [](Scene& s) { scenes::addAds(s); });
  engine().loadScene("Again");
  frames(3);
  EXPECT_EQ(AdsLoader::instance, first);
  EXPECT_EQ(AdmobController::instance, admob);
  EXPECT_EQ(ApplovinController::instance, applovin);
  EXPECT_EQ(FilesAdsManager::instance, ironSource);
  EXPECT_EQ(AdIds::_instance, ids);
  EXPECT_EQ(OnRewardedComplete::instance, payout);
  EXPECT_EQ(engine().findObjectsOfType<AdsLoader>().size(), 1u);
  // The survivor lives in the persistent scene, which is what carries it through a scene load.
  EXPECT_EQ(first->object().scene(), &engine().persistentScene());
  // startAds() consumed the first initialisation, so one found here would come from a duplicate.
  for (const AdRecordEntry& e : ads().takeNew()) {
    EXPECT_NE(e.text, "MobileAds.Initialize");
    EXPECT_NE(e.text, "AppLovin.InitializeSdk");
  }
}

// In the test above duplicates could disappear along with their loader. Here they stand on objects
// of their own, so each adapter has to detect the earlier instance itself.
TEST_F(AdsTest, LaterAdaptersWithoutTheirLoaderStillKeepTheFirst) {
  startAds();
  AdmobController* admob = AdmobController::instance;
  engine().registerScene("Loose", [](Scene& s) {
    s.createObject("A").addComponent<AdmobController>();
    s.createObject("L").addComponent<ApplovinController>();
  });
  engine().loadScene("Loose");
  frames(2);
  EXPECT_EQ(AdmobController::instance, admob);
  EXPECT_EQ(engine().findObjectsOfType<AdmobController>().size(), 1u);
  EXPECT_EQ(engine().findObjectsOfType<ApplovinController>().size(), 1u);
  for (const AdRecordEntry& e : ads().takeNew()) EXPECT_NE(e.text, "MobileAds.Initialize");
}

// Play time follows the scaled clock: 1 second at normal speed, 0.001 at the paused scale and 1
// more after the scene change give 2.001.
TEST_F(AdsTest, PlayTimeCountsScaledTimeAcrossScenes) {
  startAds();
  const float before = loader().TotalGamePlayTime;
  seconds(1.0);
  engine().time().timeScale = 0.001f;
  seconds(1.0);
  engine().time().timeScale = 1.0f;
  engine().registerScene("Next", [](Scene&) {});
  engine().loadScene("Next");
  seconds(1.0);
  EXPECT_NEAR(loader().TotalGamePlayTime - before, 2.001f, 0.02f);
  // 3725.7 seconds are one hour, two minutes and 5.7 seconds. The fraction is cut off, not
  // rounded, numbers are not padded, and hours run past 24 without turning into days.
  EXPECT_EQ(loader().ConvertToTime(3725.7f), "1:2:5");
  EXPECT_EQ(loader().ConvertToTime(59.9f), "0:0:59");
  EXPECT_EQ(loader().ConvertToTime(360000.0f), "100:0:0");
}

// A hook has two conditions: its switch must be on and its handler present. Switched off it stays
// silent; switched on without a handler it logs advice and returns.
TEST_F(AdsTest, CrossPromotionHooksLogWhenTheirHandlerIsMissing) {
  startAds();
  loader().EnableVideoCrossPromotion = loader().EnableFullscreenCrossPromotion = false;
  Log::clear();
  loader().ShowVideoCrosspromotion();
  loader().ShowFullScreenCrosspromotional();
  EXPECT_TRUE(Log::lines().empty()) << "both off: nothing happens";
  loader().EnableVideoCrossPromotion = loader().EnableFullscreenCrossPromotion = true;
  loader().ShowVideoCrosspromotion();
  loader().ShowFullScreenCrosspromotional();
  EXPECT_EQ(logTexts(), (std::vector<std::string>{
                            "<color=red>VideoCrossPromotion Prefab Not Found</color> Add CrossPromotionFullScreen "
                            "prefab in scene from Ads/Prefabs folder.",
                            "<color=red>Fullscreen Crosspromotion.</color> Add CrossPromotionFullScreen prefab in "
                            "scene from Ads/Prefabs folder."}));
  EXPECT_EQ(loader().videoCrossPromotionHandler, nullptr);
}

TEST_F(AdsTest, AnalyticsNamesCarryTheAdsLoadersPlayTime) {
  startAds();
  // 61 seconds becomes "0:1:1" in the first event name, in the unpadded form of ConvertToTime().
  loader().TotalGamePlayTime = 61.0f;
  loader().MissionOrLevelStartedEventLog(12);
  loader().MissionResultEventLog(250, true);
  // An empty item name is accepted and leaves nothing between "Name:" and "_ItemPrice".
  loader().ItemPurchaseEventLog("", 40);
  std::vector<std::string> names;
  // Only custom events are compared, because the session may hold other kinds.
  for (const AnalyticsEvent& e : AnalyticsService::of(engine()).session())
    if (e.kind == "custom") names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"MissionStarted_GameTime0:1:1",
                                             "MissionComplete_Score:250Mission Status: Successfull",
                                             "ItemPurchased_Name:_ItemPrice:40"}));
}

}  // namespace
}  // namespace sp::test
