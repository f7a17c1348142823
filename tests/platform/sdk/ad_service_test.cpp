/*
 * Drives the simulated ad networks through their own calls and checks the events, callbacks and
 * states that come back. A load or show only starts something; its answer arrives on later frames,
 * so the tests step frames or seconds between a call and its check. All networks share one
 * service, which holds the config, the record of calls and events, and the single full-screen ad
 * being shown. Config values are changed before the call they should affect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/object.h"
#include "platform/core/operations.h"
#include "platform/core/scene.h"
#include "platform/sdk/ad_service.h"
#include "platform/sdk/admob.h"
#include "platform/sdk/applovin.h"
#include "platform/sdk/ironsource.h"
#include "platform/sdk/vireo_ads.h"
#include "support/engine_fixture.h"
#include "support/case_name.h"

namespace sp::test {
namespace {

class AdServiceTest : public EngineTest {
 protected:
  // The Android engine has to be in place before scene() is called, so that the scene belongs to
  // it. The Vireo tests depend on the platform, since a desktop engine reports that network as
  // unsupported.
  AdServiceTest() {
    engine_ = std::make_unique<Engine>(Engine::Options{Platform::Android});
    scene();
  }
  AdService& ads() { return AdService::of(engine()); }
  // Taking the new entries uses them up, so each call returns just the events recorded since the
  // one before. Entries not flagged as events are dropped from the result but are consumed as
  // well.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const auto& e : ads().takeNew())
      if (e.event) out.push_back(e.text);
    return out;
  }
};

TEST_F(AdServiceTest, LoadAnswersOnALaterFrameAfterTheLoadTime) {
  ads().config().of(AdNetwork::AdMob).loadSeconds = 0.5f;
  auto ad = ads().admob().makeInterstitial("unit");
  int loaded = 0;
  Subscription s = ad->OnAdLoaded.subscribe([&] { ++loaded; });
  ad->LoadAd({});
  EXPECT_EQ(loaded, 0) << "never inside the call";
  // The two waits bracket the load time of 0.5 s: 0.45 s falls short of it, and 0.45 + 0.1 = 0.55
  // s is past it, so the test does not hang on the exact frame.
  seconds(0.45);
  EXPECT_EQ(loaded, 0);
  seconds(0.1);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdServiceTest, RefusedLoadsAndMissingUnitsReportTheirMessage) {
  ads().config().of(AdNetwork::AdMob).ready = false;
  auto refused = ads().admob().makeInterstitial("unit");
  // Loads are refused for the whole network here, yet the empty unit gets its own message, so that
  // check comes before the fill. The messages arrive in the order of the LoadAd calls.
  auto unnamed = ads().admob().makeInterstitial("");
  std::vector<std::string> messages;
  Subscription a = refused->OnAdFailedToLoad.subscribe([&](const std::string& m) { messages.push_back(m); });
  Subscription b = unnamed->OnAdFailedToLoad.subscribe([&](const std::string& m) { messages.push_back(m); });
  refused->LoadAd({});
  unnamed->LoadAd({});
  frames(1);
  EXPECT_EQ(messages, (std::vector<std::string>{"No fill", "Ad unit ID is empty"}));
}

struct PlayerCase {
  const char* name;
  PlayerAction action;
  std::vector<std::string> after;  // events after the show, headless
};

class RewardedVideoPlayer : public AdServiceTest, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(RewardedVideoPlayer, EventsFollowWhatThePlayerDoes) {
  ads().config().of(AdNetwork::AdMob).player = GetParam().action;
  auto video = ads().admob().rewardBasedVideo();
  video->LoadAd({}, "unit");
  frames(1);
  ASSERT_TRUE(video->IsLoaded());
  // Throws away the events of the load, so that the comparison below sees only what the show
  // caused.
  events();
  video->Show();
  EXPECT_FALSE(video->IsLoaded()) << "a shown ad is used up";
  EXPECT_TRUE(ads().showing());
  frames(3);
  EXPECT_EQ(events(), GetParam().after);
  EXPECT_FALSE(ads().showing());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, RewardedVideoPlayer,
    ::testing::Values(PlayerCase{"Watch", PlayerAction::Watch,
                                 {"RewardBasedVideoAd.OnAdOpening", "RewardBasedVideoAd.OnAdStarted",
                                  "RewardBasedVideoAd.OnAdRewarded", "RewardBasedVideoAd.OnAdClosed (completed)"}},
                      PlayerCase{"Skip", PlayerAction::Skip,
                                 {"RewardBasedVideoAd.OnAdOpening", "RewardBasedVideoAd.OnAdStarted",
                                  "RewardBasedVideoAd.OnAdClosed (skipped)"}},
                      PlayerCase{"Close", PlayerAction::Close,
                                 {"RewardBasedVideoAd.OnAdOpening", "RewardBasedVideoAd.OnAdStarted",
                                  "RewardBasedVideoAd.OnAdClosed (closed early)"}}), CaseName());

TEST_F(AdServiceTest, OneFullScreenAdAtATimeAndTheCloseButtonEndsItEarly) {
  // Keeps the first ad on screen long enough for the second show to run into it.
  ads().config().showSeconds = 5.0f;
  auto video = ads().admob().rewardBasedVideo();
  video->LoadAd({}, "unit");
  // The other network's ad is made ready too, so that its show is turned down because of the ad on
  // screen and not for want of a loaded one.
  ads().applovin().SetSdkKey(std::string(86, 'k'));
  ads().applovin().InitializeSdk();
  ads().applovin().LoadRewardedInterstitial();
  frames(1);
  int rewarded = 0;
  Subscription s = video->OnAdRewarded.subscribe([&](const admob::Reward&) { ++rewarded; });
  video->Show();
  frames(1);
  EXPECT_FALSE(ads().showing()->openedAt < 0.0);
  ads().applovin().ShowRewardedInterstitial();
  EXPECT_EQ(ads().showing()->network, AdNetwork::AdMob) << "the second ad does not replace the first";
  seconds(1.0);
  // 5.0 s of show time less the 1.0 s just passed leaves 4.0; the tolerance takes up the odd
  // frame.
  EXPECT_NEAR(ads().remaining(), 4.0f, 0.05f);
  ads().closeShowing();
  frames(1);
  EXPECT_FALSE(ads().showing());
  EXPECT_EQ(rewarded, 0) << "closed before the end";
}

TEST_F(AdServiceTest, AnEventNeverReachesAListenerThatUnsubscribed) {
  auto video = ads().admob().rewardBasedVideo();
  video->LoadAd({}, "unit");
  frames(1);
  int rewarded = 0;
  // Held by pointer so that the test can end the subscription at a chosen moment: destroying the
  // Subscription is what removes the listener.
  auto sub = std::make_unique<Subscription>(video->OnAdRewarded.subscribe([&](const admob::Reward&) { ++rewarded; }));
  video->Show();
  sub.reset();  // the listener went while the ad was on screen
  frames(3);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(video->OnAdRewarded.listenerCount(), 0u);
}

TEST_F(AdServiceTest, AnAdObjectDroppedWhileItsAnswerIsQueuedIsNotTouched) {
  auto ad = ads().admob().makeInterstitial("unit");
  ad->LoadAd({});
  ad.reset();
  frames(2);  // under the sanitizers a dangling answer would show here
  // The load call is still the last entry, so no answer was recorded for the dropped object.
  EXPECT_TRUE(ads().record().back().text == "InterstitialAd.LoadAd");
}

// The receiver of AppLovin's messages: the operation every component of the named object answers to.
struct Receiver : Component {
  SP_COMPONENT(Receiver)
 public:
  std::vector<std::string> got;
  void onAppLovinEventReceived(std::string ev) { got.push_back(ev); }
};
SP_OPERATIONS(Receiver, onAppLovinEventReceived);

TEST_F(AdServiceTest, AppLovinDeliversItsMessagesToTheNamedObject) {
  Receiver& r = engine().activeScene()->createObject("Listener").addComponent<Receiver>();
  frames(1);
  AppLovinSdk& al = ads().applovin();
  // 85 letters and a dash make 86 characters, which shows that a key may hold more than letters.
  al.SetSdkKey(std::string(85, 'k') + "-");
  al.InitializeSdk();
  // The SDK is given only a string, so it must match the name of the object created above.
  al.SetUnityAdListener("Listener");
  al.LoadRewardedInterstitial();
  frames(2);
  ASSERT_TRUE(al.IsIncentInterstitialReady());
  // Set after the load has been answered and still reported as 2.5 below, so the reward is not
  // fixed at load time.
  ads().config().of(AdNetwork::AppLovin).rewardAmount = 2.5;
  al.ShowRewardedInterstitial();
  frames(4);
  EXPECT_EQ(r.got, (std::vector<std::string>{"LOADEDREWARDED", "DISPLAYEDREWARDED", "VIDEOBEGAN", "VIDEOSTOPPED",
                                             "REWARDAPPROVEDINFO|2.5|coins", "HIDDENREWARDED"}));
}

TEST_F(AdServiceTest, AppLovinNeedsAValidKeyAndThrowsOnShowsWithout) {
  AppLovinSdk& al = ads().applovin();
  // One character short, the right length but all blanks, and empty: length alone does not make a
  // key valid.
  for (const std::string& key : {std::string(85, 'k'), std::string(86, ' '), std::string()}) {
    al.SetSdkKey(key);
    al.InitializeSdk();
    EXPECT_FALSE(al.initialized()) << '"' << key << '"';
  }
  EXPECT_THROW(al.ShowInterstitial(), std::runtime_error);
  EXPECT_THROW(al.ShowAd(AppLovinSdk::kCenter, AppLovinSdk::kBottom), std::runtime_error);
  al.PreloadInterstitial();  // ignored, not thrown
  frames(2);
  EXPECT_FALSE(al.HasPreloadedInterstitial());
}

TEST_F(AdServiceTest, IronSourceLoadsItsRewardedVideoItselfAndReportsAvailability) {
  IronSourceSdk& is = ads().ironSource();
  std::vector<bool> availability;
  Subscription s = is.onRewardedVideoAvailabilityChangedEvent.subscribe([&](bool a) { availability.push_back(a); });
  is.init("key", IronSourceSdk::AdUnit::RewardedVideo);
  frames(1);
  ASSERT_TRUE(is.isRewardedVideoAvailable());
  std::string placement;
  Subscription r = is.onRewardedVideoAdRewardedEvent.subscribe([&](const IronSourceSdk::Placement& p) { placement = toString(p); });
  is.showRewardedVideo();
  frames(4);
  EXPECT_EQ(placement, "{placementName=DefaultRewardedVideo, rewardName=coins, rewardAmount=10}");
  // True when the first load is answered, false once the show uses that ad up, and true again from
  // a reload that the test never asked for.
  EXPECT_EQ(availability, (std::vector<bool>{true, false, true}));
}

TEST_F(AdServiceTest, VireoZonesSupportAndResults) {
  VireoAdsSdk& v = ads().vireo();
  ads().config().vireo.zones = {{"video", true}, {"rewardedVideo", false}};
  ads().config().vireo.initSeconds = 0.2f;
  v.Initialize("game", false);
  EXPECT_FALSE(v.isInitialized());
  // Just over the 0.2 s of initialization; the extra frame below gives the zones time to become
  // ready.
  seconds(0.25);
  ASSERT_TRUE(v.isInitialized());
  frames(1);
  EXPECT_TRUE(v.IsReady(""));  // the default zone is "video"
  EXPECT_FALSE(v.IsReady("rewardedVideo"));
  EXPECT_FALSE(v.IsReady("nowhere"));
  std::vector<ShowResult> results;
  // This zone is not ready, so the callback gets Failed and no ad takes the screen; the next show
  // can therefore go ahead, and its Skipped comes second in the results.
  v.Show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});
  ads().config().of(AdNetwork::Vireo).player = PlayerAction::Skip;
  v.Show("video", {[&](ShowResult r) { results.push_back(r); }});
  EXPECT_TRUE(v.isShowing());
  frames(3);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Skipped}));
  EXPECT_FALSE(v.isShowing());
}

TEST_F(AdServiceTest, VireoIsNotSupportedOffThePhone) {
  // Destroys the fixture's Android engine along with its service, so anything fetched from it
  // earlier must not be used; the service is fetched again through engine().
  engine_ = std::make_unique<Engine>(Engine::Options{Platform::Desktop});
  EXPECT_FALSE(AdService::of(engine()).vireo().isSupported());
  AdService::of(engine()).vireo().Initialize("game", false);
  frames(2);
  EXPECT_FALSE(AdService::of(engine()).vireo().isInitialized());
}

TEST_F(AdServiceTest, AdMobBannerFollowsShowHideMoveAndDestroy) {
  auto banner = ads().admob().makeBanner("unit", admob::kBanner, admob::AdPosition::Bottom);
  banner->LoadAd({});
  // Hidden before the load is answered: the banner must still come to exist, but not visible.
  banner->Hide();
  frames(1);
  ASSERT_TRUE(ads().banner(AdNetwork::AdMob));
  EXPECT_FALSE(ads().banner(AdNetwork::AdMob)->visible);
  banner->SetPosition(admob::AdPosition::TopLeft);
  banner->Show();
  EXPECT_TRUE(ads().banner(AdNetwork::AdMob)->visible);
  EXPECT_EQ(ads().banner(AdNetwork::AdMob)->spot, BannerSpot::TopLeft);
  banner->Destroy();
  // A Show after Destroy must not bring the banner back.
  banner->Show();
  EXPECT_FALSE(ads().banner(AdNetwork::AdMob));
}

}  // namespace
}  // namespace sp::test
