/*
 * Connects the ironSource SDK to the game's payout and to the other ad networks. awake() settles
 * which component holds the instance, and only that one starts the SDK and subscribes in start().
 * From then on the SDK's events drive the work: a closed interstitial loads the next one, and a
 * rewarded event pays. Show requests check readiness first and take another route when there is no
 * ad.
 */
#include "game/ads/FilesAdsManager.h"

#include "game/ads/AdIds.h"
#include "game/ads/AdsLoader.h"
#include "game/ads/ads_support.h"
#include "game/common/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/sdk/ad_service.h"
#include "platform/sdk/ironsource.h"
#include "platform/ui/toast.h"

namespace {
sp::IronSourceSdk& sdk() { return sp::AdService::of(sp::engine()).ironSource(); }

void say(const std::string& text) { sp::Log::info("FilesAdsManager --> " + text); }
}  // namespace

void FilesAdsManager::awake() {
  if (!claimFirstInstance()) {
    sp::engine().destroy(object());
    return;
  }
}

void FilesAdsManager::onDestroy() {
  // The handles are kept in a member so that the callbacks last as long as the component; dropping
  // them here ends the subscriptions.
  subscriptions_.clear();
  releaseInstance();
}

void FilesAdsManager::start() {
  // Keeps a component that lost the claim in awake() from initializing the SDK again and adding a
  // second set of callbacks, which would report each completed video twice.
  if (instance != this) return;
  sp::IronSourceSdk& s = sdk();
  const std::string& key = ads::ids().IronSourceAdId;
  // Each ad unit gets its own init call with the same key. The key is empty when the scene has no
  // AdIds.
  s.init(key, sp::IronSourceSdk::AdUnit::RewardedVideo);
  s.init(key, sp::IronSourceSdk::AdUnit::Interstitial);
  s.loadInterstitial();
  subscribeCallbacks();
  s.validateIntegration();
}

// The handlers capture nothing and reach the SDK through sdk(), so none of them depends on this
// object's members.
void FilesAdsManager::subscribeCallbacks() {
  using Error = sp::IronSourceSdk::Error;
  sp::IronSourceSdk& s = sdk();
  auto& subs = subscriptions_;
  subs.push_back(s.onInterstitialAdReadyEvent.subscribe([] { say("Callback: InterstitialAdReadyEvent()"); }));
  subs.push_back(
      s.onInterstitialAdLoadFailedEvent.subscribe([](const Error&) { say("Callback: InterstitialAdLoadFailedEvent()"); }));
  subs.push_back(s.onInterstitialAdOpenedEvent.subscribe([] { say("Callback: InterstitialAdOpenedEvent()"); }));
  subs.push_back(
      s.onInterstitialAdShowSucceededEvent.subscribe([] { say("Callback: InterstitialAdShowSucceededEvent()"); }));
  subs.push_back(s.onInterstitialAdShowFailedEvent.subscribe([](const Error& e) {
    say("Callback: InterstitialAdShowFailedEvent() error: " + sp::toString(e));
  }));
  subs.push_back(s.onInterstitialAdClickedEvent.subscribe([] { say("Callback: InterstitialAdClickedEvent()"); }));
  subs.push_back(s.onInterstitialAdClosedEvent.subscribe([] {
    say("Callback: InterstitialAdClosedEvent()");
    // An interstitial is used up once shown, so the next is requested as soon as this one closes.
    sdk().loadInterstitial();
  }));
  subs.push_back(s.onRewardedVideoAdOpenedEvent.subscribe([] { say("Callback: RewardedVideoAdOpenedEvent()"); }));
  subs.push_back(s.onRewardedVideoAdClosedEvent.subscribe([] { say("Callback: RewardedVideoAdClosedEvent()"); }));
  subs.push_back(s.onRewardedVideoAvailabilityChangedEvent.subscribe([](bool available) {
    say(std::string("Callback: RewardedVideoAvailabilityChangedEvent() available:") + (available ? "True" : "False"));
  }));
  subs.push_back(s.onRewardedVideoAdStartedEvent.subscribe([] { say("Callback: RewardedVideoAdStartedEvent()"); }));
  subs.push_back(s.onRewardedVideoAdEndedEvent.subscribe([] { say("Callback: RewardedVideoAdEndedEvent()"); }));
  // The only event here that pays. Opened, started, ended and closed are just logged, so a video
  // closed early without this event earns nothing.
  subs.push_back(s.onRewardedVideoAdRewardedEvent.subscribe([](const sp::IronSourceSdk::Placement& p) {
    ads::giveReward();
    say("Callback: RewardedVideoAdRewardedEvent() placement: " + sp::toString(p));
  }));
  subs.push_back(s.onRewardedVideoAdShowFailedEvent.subscribe([](const Error& e) {
    say("Callback: RewardedVideoAdShowFailedEvent() error: " + sp::toString(e));
  }));
}

void FilesAdsManager::OnApplicationPause(bool isPaused) { sdk().onApplicationPause(isPaused); }

bool FilesAdsManager::_showInterstitialAd() {
  if (sdk().isInterstitialReady()) {
    sdk().showInterstitial();
    return true;
  }
  sdk().loadInterstitial();
  return false;
}

// Unlike the interstitial form, this requests no load when nothing is available; it only returns
// false.
bool FilesAdsManager::_showRewardedVideoAd() {
  if (sdk().isRewardedVideoAvailable()) {
    sdk().showRewardedVideo();
    return true;
  }
  return false;
}

void FilesAdsManager::showInterstitialAd() {
  if (sdk().isInterstitialReady()) {
    sdk().showInterstitial();
    return;
  }
  sdk().loadInterstitial();
  // The load just requested serves a later call; this request goes to the engine network instead.
  if (AdsLoader::instance) AdsLoader::instance->ShowEngineAds_VideoAd();
}

void FilesAdsManager::showRewardedVideoAd() {
  if (sdk().isRewardedVideoAvailable()) {
    sdk().showRewardedVideo();
    return;
  }
  // The rewarded request ends here with no further network to try. The player sees a message only
  // if the "IsFreeCash" preference is "Yes"; otherwise the log alone tells of it.
  say("showRewardedVideoAdEpicWin() no rewarded available");
  if (sp::engine().prefs().getString(keys::IsFreeCash) == "Yes") sp::Toast::show("Sorry! No Video Available.");
}

SP_OPERATIONS(FilesAdsManager, showInterstitialAd, showRewardedVideoAd, OnApplicationPause);
