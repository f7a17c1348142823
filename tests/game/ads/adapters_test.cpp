/*
 * Runs each network's ad adapter inside the simulated splash scene and checks the three places its
 * behaviour shows: the log, the record of SDK calls and the coin total. Most tests start from
 * startAds(), which runs three frames and then empties both the log and the new part of the
 * record, so the checks see only what follows. Tests about startup build the scene themselves
 * because startAds() would discard the entries they need. SDK callbacks arrive as frames run, so
 * what is checked before frames() is the direct result of a call, and what is checked after it
 * came through an event. A payout needs the FreeCash preference at 1, which is why the reward
 * tests set it by hand.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "game/ads/AdIds.h"
#include "game/ads/AdmobController.h"
#include "game/ads/ApplovinController.h"
#include "game/ads/EngineAdsHelper.h"
#include "game/ads/FilesAdsManager.h"
#include "game/common/pref_keys.h"
#include "support/case_name.h"

namespace sp::test {
namespace {

// One native AppLovin message and its expected effect. The message itself must be the first log
// line, so logged describes the second.
struct RewardMessage {
  const char* name;
  const char* ev;
  bool online;
  std::string logged;  // the line after the message itself, "" for none
  // Drives two checks: the coins paid, and whether the next rewarded interstitial was loaded.
  bool paid;
};

class AppLovinRewardTest : public AdsTest, public ::testing::WithParamInterface<RewardMessage> {};

TEST_P(AppLovinRewardTest, ApprovedRewardsPayOnlyWhenWellFormedAndOnline) {
  const RewardMessage& m = GetParam();
  startAds();
  // Set after startAds(), just before the event, so the handler meets this state when the message
  // arrives.
  engine().app().reachability = m.online ? Reachability::ViaLocalArea : Reachability::NotReachable;
  // Opens a voluntary request. Without it GiveReward() pays 0, and the paid rows could not be told
  // from the refused ones.
  engine().prefs().setInt(keys::FreeCash, 1);
  ApplovinController::instance->onAppLovinEventReceived(m.ev);
  const auto lines = logTexts();
  // Fatal, because the next line reads lines[0].
  ASSERT_GE(lines.size(), 1u);
  EXPECT_EQ(lines[0], m.ev);
  // An expected "" also matches a log that ends after the message, as in the offline row, where
  // the reward is dropped without a word.
  EXPECT_EQ(lines.size() > 1 ? lines[1] : "", m.logged);
  // The sum does not follow the message: 2.5 gems and 1234567.25 coins both pay 100.
  EXPECT_EQ(coins(), m.paid ? 100 : 0);
  bool reloaded = false;
  // Looks for the load anywhere among the new entries, since other calls may be recorded beside
  // it.
  for (const AdRecordEntry& e : ads().takeNew()) reloaded |= e.text == "AppLovin.LoadRewardedInterstitial";
  EXPECT_EQ(reloaded, m.paid);
}

// The rows fix the parsing rules. Fields are split at '|', and amount and currency must both be
// present; an empty amount between two bars counts as present but not numeric. The whole amount
// has to be a finite number, so "10x" and "nan" are refused, while fields after the currency are
// ignored. The last row is another event, which neither pays nor reloads.
INSTANTIATE_TEST_SUITE_P(
    Messages, AppLovinRewardTest,
    ::testing::Values(
        RewardMessage{"TenCoinsOnline", "REWARDAPPROVEDINFO|10|coins", true, "Rewarded 10 coins", true},
        RewardMessage{"TenCoinsOffline", "REWARDAPPROVEDINFO|10|coins", false, "", false},
        RewardMessage{"ExtraFieldsIgnored", "REWARDAPPROVEDINFO|2.5|gems|more", true, "Rewarded 2.5 gems", true},
        RewardMessage{"LargeAmount", "REWARDAPPROVEDINFO|1234567.25|coins", true, "Rewarded 1234567.25 coins", true},
        RewardMessage{"NoCurrency", "REWARDAPPROVEDINFO|10", true,
                      "ApplovinController: reward message without amount and currency: REWARDAPPROVEDINFO|10", false},
        RewardMessage{"NoAmountNorCurrency", "REWARDAPPROVEDINFO", true,
                      "ApplovinController: reward message without amount and currency: REWARDAPPROVEDINFO", false},
        RewardMessage{"WordAmount", "REWARDAPPROVEDINFO|ten|coins", true, "ApplovinController: reward amount is not a number: ten", false},
        RewardMessage{"EmptyAmount", "REWARDAPPROVEDINFO||coins", true, "ApplovinController: reward amount is not a number: ", false},
        RewardMessage{"AmountWithLetters", "REWARDAPPROVEDINFO|10x|coins", true, "ApplovinController: reward amount is not a number: 10x", false},
        RewardMessage{"NotANumber", "REWARDAPPROVEDINFO|nan|coins", true, "ApplovinController: reward amount is not a number: nan", false},
        RewardMessage{"HiddenRewarded", "HIDDENREWARDED", true, "", false}),
    CaseName());

// A show on an SDK that never initialised must end as a false answer and a log line. An exception
// escaping from either call would fail the test before the log is read.
TEST_F(AdsTest, AppLovinShowFailuresAreCaughtAndAnswerFalse) {
  scene([](Scene& s) {
    scenes::addAds(s);
    // The key is replaced while the scene is being built, before the frames in which the
    // controller starts with it; after startAds() it would be too late.
    s.find("AdsLoader/ApplovinController")->getComponent<ApplovinController>()->SdkKey = "not-a-key";
  });
  frames(3);
  Log::clear();
  EXPECT_FALSE(ApplovinController::instance->_ShowInterstitial());
  AdsLoader::instance->ShowApplovinBannerAd();
  EXPECT_TRUE(Log::contains("AppLovin.ShowAd: the SDK is not initialized"));
  EXPECT_FALSE(Log::contains("SdkKey")) << "the key is never logged";
}

// Every identifier and the SDK key stay in the scene: not in the log, not in the SDK record.
TEST_F(AdsTest, IdentifiersAndTheSdkKeyNeverReachTheLogOrTheRecord) {
  // With nothing ready, requests fall through from network to network, so more adapters get to log
  // and record something.
  allReady(false);
  // Built directly instead of through startAds(), whose Log::clear() would drop the startup lines,
  // where identifiers are most likely to appear.
  scene([](Scene& s) { scenes::addAds(s); });
  frames(3);
  setAdsAmount(5);
  // Odd passes ask for a rewarded ad and even ones for an interstitial, four of each.
  for (int i = 0; i < 8; ++i) i % 2 ? loader().FilteredRewardedAd() : loader().FilteredInterstitialAds();
  loader().ShowAdmob_Rewarded();
  AdmobController::instance->ShowInterstitial();
  loader().ShowBanner_Top();
  loader().ShowApplovinBannerAd();
  frames(3);
  // The values are read from the live components, so the test follows whatever identifiers the
  // scene is given.
  const AdIds& ids = *AdIds::_instance;
  std::vector<std::string> secrets{ids.AdmobAppId,  ids.AdmobBannerId,  ids.AdmobInterstitialId,
                                   ids.AdmobRewardedVideoId, ids.EngineAdsId, ids.IronSourceAdId,
                                   ApplovinController::instance->SdkKey};
  for (const std::string& secret : secrets) {
    // An empty string is found at position 0 of any text, so an unset identifier would make the
    // searches below meaningless.
    ASSERT_FALSE(secret.empty());
    for (const LogLine& l : Log::lines()) EXPECT_EQ(l.text.find(secret), std::string::npos) << l.text;
    for (const AdRecordEntry& e : ads().record()) EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
  }
}

// The engine network's queries are SDK calls too, and go into the record with the rest.
TEST_F(AdsTest, EngineNetworkQueriesAreRecorded) {
  // startAds() would take the startup calls out of the record, and they are what the first check
  // compares.
  scene([](Scene& s) { scenes::addAds(s); });
  frames(3);
  std::vector<std::string> calls;
  // The other networks start in the same frames, and callbacks are recorded as events, so both are
  // filtered out.
  for (const AdRecordEntry& e : ads().takeNew())
    if (e.network == AdNetwork::Vireo && !e.event) calls.push_back(e.text);
  // Initialisation is asked about before the call, to avoid repeating it, and again afterwards.
  EXPECT_EQ(calls, (std::vector<std::string>{"Advertisement.isSupported", "Advertisement.isInitialized",
                                             "Advertisement.Initialize (test mode)", "Advertisement.isInitialized"}));
  ASSERT_TRUE(EngineAdsHelper::_ShowAd("video"));
  calls.clear();
  // No filter here: no frame has run since the show, so the list must hold these three calls and
  // nothing from another network.
  for (const AdRecordEntry& e : ads().takeNew()) calls.push_back(e.text);
  EXPECT_EQ(calls, (std::vector<std::string>{"Advertisement.isShowing", "Advertisement.IsReady video",
                                             "Advertisement.Show video"}));
}

// The used interstitial is destroyed and its successor requested inside the show call itself. No
// frame runs before the record is compared, so a load postponed to the closed event would be
// missing from the list.
TEST_F(AdsTest, AdmobInterstitialShowRequestsTheNextAtOnce) {
  startAds();
  EXPECT_TRUE(AdmobController::instance->_ShowInterstitial());
  std::vector<std::string> calls;
  for (const AdRecordEntry& e : ads().takeNew()) calls.push_back(e.text);
  EXPECT_EQ(calls, (std::vector<std::string>{"InterstitialAd.IsLoaded", "InterstitialAd.Show", "InterstitialAd.Destroy",
                                             "InterstitialAd.LoadAd"}));
  // The callbacks come with the frames. The loaded line can only belong to the second request,
  // because startAds() cleared the log after the first load.
  frames(4);
  for (const char* line : {"HandleInterstitialOpened event received", "HandleInterstitialClosed event received",
                           "HandleInterstitialLoaded event received"})
    EXPECT_TRUE(Log::contains(line)) << line;
}

// The network reports 7 gold, yet the payout is decided by the stored flags: FreeCash at 1 pays
// 100.
TEST_F(AdsTest, AdmobRewardedEventLogsTheReportedAmountAndPays) {
  sim().of(AdNetwork::AdMob).rewardAmount = 7;
  sim().of(AdNetwork::AdMob).rewardType = "gold";
  startAds();
  engine().prefs().setInt(keys::FreeCash, 1);
  EXPECT_TRUE(AdmobController::instance->_ShowRewardBasedVideo());
  frames(3);
  // count() compares whole lines, so this also fixes the exact wording and rules out a second
  // reward event.
  EXPECT_EQ(count("HandleRewardBasedVideoRewarded event received for 7 gold"), 1);
  EXPECT_EQ(coins(), 100) << "the amount reported is only logged";
}

TEST_F(AdsTest, AdmobLoadFailuresAreOnlyLogged) {
  // Set before startAds(), so the loads made at startup fail too.
  allReady(false);
  startAds();
  Log::clear();
  AdmobController::instance->RequestInterstitial();
  AdmobController::instance->RequestRewardBasedVideo();
  frames(1);
  // Comparing the whole log shows that each failed request leaves exactly one line, in the order
  // of the requests.
  EXPECT_EQ(logTexts(), (std::vector<std::string>{"HandleInterstitialFailedToLoad event received with message: No fill",
                                                  "HandleRewardBasedVideoFailedToLoad event received with message: No fill"}));
}

// Destroys the loader while a rewarded video is up. The adapters sit below it in the scene and go
// with it, so the completion must find no listener and instance must be null, not dangling. The
// open FreeCash request would turn a stray callback into 100 coins.
TEST_F(AdsTest, ACompletionAfterTheAdaptersAreGoneReachesNoOne) {
  startAds();
  engine().prefs().setInt(keys::FreeCash, 1);
  ASSERT_TRUE(AdmobController::instance->_ShowRewardBasedVideo());
  engine().destroy(AdsLoader::instance->object());
  // One frame more than the rewarded test above needs to receive its reward, so the completion has
  // had time to come.
  frames(4);
  EXPECT_EQ(AdmobController::instance, nullptr);
  EXPECT_FALSE(Log::contains("HandleRewardBasedVideoRewarded"));
  EXPECT_EQ(coins(), 0);
}

// IsFreeCash tells an ad the player asked for from one the game forced. Only the first kind earns
// an on-screen apology; the log line is written without it too.
TEST_F(AdsTest, IronSourceNoVideoToastsOnlyAfterAVoluntaryRequest) {
  allReady(false);
  startAds();
  FilesAdsManager::instance->showRewardedVideoAd();
  EXPECT_EQ(count("FilesAdsManager --> showRewardedVideoAdEpicWin() no rewarded available"), 1);
  EXPECT_TRUE(Toast::all().empty());
  engine().prefs().setString(keys::IsFreeCash, "Yes");
  FilesAdsManager::instance->showRewardedVideoAd();
  ASSERT_EQ(Toast::all().size(), 1u);
  EXPECT_EQ(Toast::all()[0].text, "Sorry! No Video Available.");
}

// The callback reports a rewardAmount of 10 while the player receives 100, so here too the payout
// ignores the network's figure.
TEST_F(AdsTest, IronSourceRewardedCallbackPaysThenLogs) {
  startAds();
  engine().prefs().setInt(keys::FreeCash, 1);
  ASSERT_TRUE(FilesAdsManager::instance->_showRewardedVideoAd());
  frames(3);
  EXPECT_EQ(coins(), 100);
  EXPECT_TRUE(Log::contains("FilesAdsManager --> Callback: RewardedVideoAdRewardedEvent() placement: "
                            "{placementName=DefaultRewardedVideo, rewardName=coins, rewardAmount=10}"));
  EXPECT_TRUE(Log::contains("FilesAdsManager --> Callback: RewardedVideoAdClosedEvent()"));
}

// ---- the engine network ----

struct PrecheckCase {
  const char* name;
  Platform platform;
  // Becomes AdIds::EngineAdsId; an empty one stands for an identifier nobody set.
  std::string gameId;
  // The complete log, each line prefixed with its level, so a change of severity fails as well.
  std::vector<std::string> log;
};

class EnginePrecheckTest : public AdsTest, public ::testing::WithParamInterface<PrecheckCase> {
 protected:
  // The platform is fixed when the base constructor creates the engine, so it has to be passed
  // here and cannot be changed in the test body.
  EnginePrecheckTest() : AdsTest(GetParam().platform) {}
};

TEST_P(EnginePrecheckTest, LogsItsStepsInOrder) {
  const PrecheckCase& c = GetParam();
  // Only the identifiers and the helper are created, because lines from other ad components would
  // break the comparison of the whole log.
  scene([&](Scene& s) {
    s.createObject("Ids").addComponent<AdIds>().EngineAdsId = c.gameId;
    s.createObject("Helper").addComponent<EngineAdsHelper>();
  });
  // Leaves room for the initialisation, which the last row reports at 0.1 seconds.
  seconds(0.5);
  std::vector<std::string> lines;
  for (const LogLine& l : Log::lines()) lines.push_back(std::string(logLevelName(l.level)) + " " + l.text);
  EXPECT_EQ(lines, c.log);
}

// Two rows stop at a failed precheck with a warning or an error, and one goes through to
// initialisation.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnginePrecheckTest,
    ::testing::Values(
        PrecheckCase{"OffPhone", Platform::Desktop, "123",
                     {"info Running precheck for Vireo Ads initialization...",
                      "warning Vireo Ads is not supported on the current runtime platform."}},
        PrecheckCase{"NoGameId", Platform::Android, "",
                     {"info Running precheck for Vireo Ads initialization...",
                      "error The game ID value is not set. A valid game ID is required to initialize Vireo Ads."}},
        PrecheckCase{"Starts", Platform::Android, "123",
                     {"info Running precheck for Vireo Ads initialization...",
                      "info Vireo Ads was initialized in 0.1 seconds."}}),
    CaseName());

TEST_F(AdsTest, EngineNetworkInitialisesOnceAndReportsTheTimeWithOneDecimal) {
  // Set before the scene starts; 1.25 seconds must be reported as 1.3.
  sim().vireo.initSeconds = 1.25f;
  startAds();
  // startAds() covers only three frames, so initialisation is still pending when it clears the log
  // and the report lands after it.
  seconds(1.5);
  EXPECT_TRUE(Log::contains("Vireo Ads was initialized in 1.3 seconds."));
  // A second helper in a later scene must notice that the network is running and say so once
  // instead of initialising again.
  engine().registerScene("Later", [](Scene& s) { s.createObject("Helper").addComponent<EngineAdsHelper>(); });
  engine().loadScene("Later");
  frames(2);
  EXPECT_EQ(count("Vireo Ads is already initialized."), 1);
}

// The request stays open through the unpaid "video" zone, so the same FreeCash flag, set once,
// pays for the rewarded zone afterwards. isNative is true only while the ad is up.
TEST_F(AdsTest, EngineVideoZonePaysNothingAndRewardedZonePays) {
  startAds();
  engine().prefs().setInt(keys::FreeCash, 1);
  ASSERT_TRUE(EngineAdsHelper::_ShowAd("video"));
  EXPECT_TRUE(EngineAdsHelper::isNative);
  frames(3);
  EXPECT_TRUE(Log::contains("The ad was successfully shown."));
  EXPECT_FALSE(EngineAdsHelper::isNative);
  EXPECT_EQ(coins(), 0);
  ASSERT_TRUE(EngineAdsHelper::_ShowAd("rewardedVideo"));
  frames(3);
  EXPECT_EQ(coins(), 100);
}

TEST_F(AdsTest, EngineFullFormLogsTheDefaultZoneAndRunsItsCallbacks) {
  sim().vireo.zones = {{"video", false}, {"rewardedVideo", true}};
  startAds();
  // An empty zone name is logged as "default", and the ad is not shown.
  EngineAdsHelper::ShowAd("", [] {});
  EXPECT_EQ(logTexts(), (std::vector<std::string>{"Unable to show ad. The ad placement zone default is not ready."}));
  std::vector<std::string> ran;
  sim().of(AdNetwork::Vireo).player = PlayerAction::Skip;
  // The helper keeps these callbacks in static fields, which the fixture resets for each test.
  // They capture the local ran by reference, so they must not be called once this test has
  // returned.
  EngineAdsHelper::ShowAd("rewardedVideo", [&] { ran.push_back("finished"); }, [&] { ran.push_back("skipped"); },
                          [&] { ran.push_back("failed"); }, [&] { ran.push_back("continue"); });
  frames(3);
  // A skipped ad runs its own outcome callback first and the continue callback last; "finished"
  // and "failed" stay silent.
  EXPECT_EQ(ran, (std::vector<std::string>{"skipped", "continue"}));
  EXPECT_TRUE(Log::contains("The ad was skipped before reaching the end."));
  // The game's own form replaces those callbacks: they never run for a later ad.
  sim().of(AdNetwork::Vireo).player = PlayerAction::Watch;
  EngineAdsHelper::ShowAd("rewardedVideo");
  frames(3);
  // Had the old callbacks survived, watching this ad to the end would have added entries to the
  // two already there.
  EXPECT_EQ(ran.size(), 2u);
}

// The payout depends on which zone finished. If the refused request replaced the remembered zone,
// the running "video" would be judged as "rewardedVideo" and pay 100.
TEST_F(AdsTest, EngineRequestWhileItsAdIsUpLeavesTheShownZoneJudged) {
  startAds();
  engine().prefs().setInt(keys::FreeCash, 1);
  ASSERT_TRUE(EngineAdsHelper::_ShowAd("video"));
  // One frame leaves the ad on screen, so the second request really collides with it.
  frames(1);
  EXPECT_FALSE(EngineAdsHelper::_ShowAd("rewardedVideo")) << "one ad at a time";
  frames(3);
  EXPECT_EQ(coins(), 0) << "the interstitial that finished pays nothing";
}

TEST_F(AdsTest, EngineFailedShowIsLoggedAsAnError) {
  sim().of(AdNetwork::Vireo).showFails = true;
  startAds();
  // The call answers true because the show was started; the failure is reported only in the frames
  // that follow.
  ASSERT_TRUE(EngineAdsHelper::_ShowAd("rewardedVideo"));
  frames(2);
  EXPECT_TRUE(Log::contains("The ad failed to be shown."));
}

}  // namespace
}  // namespace sp::test
