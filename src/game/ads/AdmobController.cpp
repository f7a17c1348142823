/*
 * Sets up one rewarded video, one interstitial and one banner, wires their events to the log, and
 * requests the next full-screen ad after each attempt to show one. Only the rewarded event does
 * more than log: it pays the player. The show methods come in two kinds. Those with a leading
 * underscore return whether an ad was shown, so AdsLoader can try another network; the plain ones
 * turn to AdsLoader themselves on a miss.
 */
#include "game/ads/AdmobController.h"

#include "game/ads/AdIds.h"
#include "game/ads/AdsLoader.h"
#include "game/ads/ads_support.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/sdk/ad_service.h"

using sp::Log;
using sp::admob::AdPosition;

void AdmobController::start() {
  // A second instance stops here, before it touches the SDK, so the ads are made and subscribed to
  // once.
  if (!claimFirstInstance()) {
    sp::engine().destroy(object());
    return;
  }
  sp::AdmobSdk& sdk = sp::AdService::of(sp::engine()).admob();
  const AdIds& ids = ads::ids();
  sdk.Initialize(ids.AdmobAppId);
  request_reward = request_Inter = request_Banner = sp::admob::AdRequest{};

  rewardBasedVideo = sdk.rewardBasedVideo();
  // For all three ads the handlers are attached before the first load, so no load result goes
  // unlogged.
  subscribeRewarded();
  interstitial = sdk.makeInterstitial(ids.AdmobInterstitialId);
  subscribeInterstitial();
  bannerView = sdk.makeBanner(ids.AdmobBannerId, sp::admob::kBanner, AdPosition::Bottom);
  subscribeBanner();
  bannerView->LoadAd(request_Banner);
  // Loaded now but kept out of sight until ShowBanner or one of its placed variants is called.
  bannerView->Hide();

  RequestRewardBasedVideo();
  RequestInterstitial();
}

void AdmobController::onDestroy() {
  subscriptions_.clear();
  releaseInstance();
}

void AdmobController::subscribeRewarded() {
  auto& v = *rewardBasedVideo;
  subscriptions_.push_back(v.OnAdLoaded.subscribe([] { Log::info("HandleRewardBasedVideoLoaded event received"); }));
  subscriptions_.push_back(v.OnAdFailedToLoad.subscribe([](const std::string& message) {
    Log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  }));
  subscriptions_.push_back(v.OnAdOpening.subscribe([] { Log::info("HandleRewardBasedVideoOpened event received"); }));
  subscriptions_.push_back(v.OnAdStarted.subscribe([] { Log::info("HandleRewardBasedVideoStarted event received"); }));
  subscriptions_.push_back(v.OnAdRewarded.subscribe([](const sp::admob::Reward& reward) {
    Log::info("HandleRewardBasedVideoRewarded event received for " + ads::numberText(reward.Amount) + " " + reward.Type);
    // The reward is paid on this event, not when the video is shown, so a video that closes
    // without it pays nothing. The network's amount and type are only logged; giveReward receives
    // neither.
    ads::giveReward();
  }));
  subscriptions_.push_back(v.OnAdClosed.subscribe([] { Log::info("HandleRewardBasedVideoClosed event received"); }));
  subscriptions_.push_back(
      v.OnAdLeavingApplication.subscribe([] { Log::info("HandleRewardBasedVideoLeftApplication event received"); }));
}

void AdmobController::subscribeInterstitial() {
  auto& i = *interstitial;
  subscriptions_.push_back(i.OnAdLoaded.subscribe([] { Log::info("HandleInterstitialLoaded event received"); }));
  subscriptions_.push_back(i.OnAdFailedToLoad.subscribe([](const std::string& message) {
    Log::info("HandleInterstitialFailedToLoad event received with message: " + message);
  }));
  subscriptions_.push_back(i.OnAdOpening.subscribe([] { Log::info("HandleInterstitialOpened event received"); }));
  subscriptions_.push_back(i.OnAdClosed.subscribe([] { Log::info("HandleInterstitialClosed event received"); }));
  subscriptions_.push_back(
      i.OnAdLeavingApplication.subscribe([] { Log::info("HandleInterstitialLeftApplication event received"); }));
}

void AdmobController::subscribeBanner() {
  auto& b = *bannerView;
  subscriptions_.push_back(b.OnAdLoaded.subscribe([] { Log::info("HandleAdLoaded event received"); }));
  subscriptions_.push_back(b.OnAdFailedToLoad.subscribe([](const std::string& message) {
    Log::info("HandleFailedToReceiveAd event received with message: " + message);
  }));
  subscriptions_.push_back(b.OnAdOpening.subscribe([] { Log::info("HandleAdOpened event received"); }));
  subscriptions_.push_back(b.OnAdClosed.subscribe([] { Log::info("HandleAdClosed event received"); }));
  subscriptions_.push_back(
      b.OnAdLeavingApplication.subscribe([] { Log::info("HandleAdLeftApplication event received"); }));
}

// The rewarded video is given its unit id with each load, whereas the interstitial and the banner
// got theirs when they were made.
void AdmobController::RequestRewardBasedVideo() {
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(request_reward, ads::ids().AdmobRewardedVideoId);
}

void AdmobController::RequestInterstitial() {
  if (!interstitial) return;
  // One InterstitialAd object serves every interstitial, so Destroy runs on it before each load,
  // the first included.
  interstitial->Destroy();
  interstitial->LoadAd(request_Inter);
}

// Requests a new ad on both paths: after a show to replace the one used, and after a miss so that
// a later call may find one ready. False sends AdsLoader's chooser on to the next network in its
// row.
bool AdmobController::_ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    RequestInterstitial();
    return true;
  }
  RequestInterstitial();
  return false;
}

// Follows the same pattern as _ShowInterstitial. True says only that Show was called; the reward
// comes later, if at all, through OnAdRewarded.
bool AdmobController::_ShowRewardBasedVideo() {
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
    rewardBasedVideo->Show();
    RequestRewardBasedVideo();
    return true;
  }
  RequestRewardBasedVideo();
  return false;
}

// Handles a miss itself instead of reporting it: AdMob's next ad is requested, then AppLovin is
// asked through AdsLoader if there is one. The log line speaks of AdMob alone and is written even
// when AppLovin has an ad.
void AdmobController::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    RequestInterstitial();
    return;
  }
  RequestInterstitial();
  if (AdsLoader::instance) AdsLoader::instance->ShowApplovinInterstitialAd();
  Log::info("Interstitial is not ready yet");
}

// Here a miss goes to the engine network, not to AppLovin.
void AdmobController::ShowRewardBasedVideo() {
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
    rewardBasedVideo->Show();
    RequestRewardBasedVideo();
    return;
  }
  RequestRewardBasedVideo();
  if (AdsLoader::instance) AdsLoader::instance->ShowEngineAds_RewardedVideo();
  Log::info("Reward based video ad is not ready yet");
}

void AdmobController::moveBanner(AdPosition position) {
  if (!bannerView) return;
  bannerView->SetPosition(position);
  // Moving the banner also reveals it, so the placed variants below need no separate ShowBanner
  // call.
  bannerView->Show();
}

void AdmobController::ShowBanner_Top() { moveBanner(AdPosition::Top); }
void AdmobController::ShowBanner_TopLeft() { moveBanner(AdPosition::TopLeft); }
void AdmobController::ShowBanner_TopRight() { moveBanner(AdPosition::TopRight); }
void AdmobController::ShowBanner_Bottom() { moveBanner(AdPosition::Bottom); }
void AdmobController::ShowBanner_BottomLeft() { moveBanner(AdPosition::BottomLeft); }
void AdmobController::ShowBanner_BottomRight() { moveBanner(AdPosition::BottomRight); }
void AdmobController::ShowBanner_Center() { moveBanner(AdPosition::Center); }

// Shows the banner where it last stood, which is the bottom edge if no placed variant has moved
// it.
void AdmobController::ShowBanner() {
  if (bannerView) bannerView->Show();
}

void AdmobController::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void AdmobController::DestroyBanner() {
  if (bannerView) bannerView->Destroy();
}

// The two underscore methods are not in this list; AdsLoader calls them directly for their result.
SP_OPERATIONS(AdmobController, RequestRewardBasedVideo, RequestInterstitial, ShowInterstitial,
              ShowRewardBasedVideo, ShowBanner_Top, ShowBanner_TopLeft, ShowBanner_TopRight,
              ShowBanner_Bottom, ShowBanner_BottomLeft, ShowBanner_BottomRight, ShowBanner_Center, ShowBanner,
              HideBanner, DestroyBanner);
