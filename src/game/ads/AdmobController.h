#pragma once
// The AdMob adapter: starts the SDK, keeps one interstitial, the rewarded video and one hidden
// banner, answers the placement policy's questions and falls back to AppLovin (interstitials)
// or the engine network (rewarded videos) when nothing is ready.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/sdk/admob.h"

class AdmobController : public sp::Component, public sp::SingleInstance<AdmobController> {
  SP_COMPONENT(AdmobController)
 public:
  std::shared_ptr<sp::admob::BannerView> bannerView;
  std::shared_ptr<sp::admob::InterstitialAd> interstitial;
  std::shared_ptr<sp::admob::RewardBasedVideoAd> rewardBasedVideo;
  sp::admob::AdRequest request_reward, request_Inter, request_Banner;

  void RequestRewardBasedVideo();
  void RequestInterstitial();
  bool _ShowInterstitial();
  bool _ShowRewardBasedVideo();
  void ShowInterstitial();
  void ShowRewardBasedVideo();

  void ShowBanner_Top();
  void ShowBanner_TopLeft();
  void ShowBanner_TopRight();
  void ShowBanner_Bottom();
  void ShowBanner_BottomLeft();
  void ShowBanner_BottomRight();
  void ShowBanner_Center();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void moveBanner(sp::admob::AdPosition position);
  void subscribeRewarded();
  void subscribeInterstitial();
  void subscribeBanner();
  // Dropped with the component, so no SDK event reaches it once it is gone.
  std::vector<sp::Subscription> subscriptions_;
};
