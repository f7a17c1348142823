#pragma once
// Stand-in for the AdMob SDK: initialisation, the single rewarded-video object, interstitials
// and one banner view, each with its events. Events arrive during a later frame, through the
// ad service; a listener keeps its Subscription for as long as it wants them.
#include <memory>
#include <string>

#include "platform/sdk/ad_slot.h"
#include "platform/sdk/event.h"

namespace sp {
namespace admob {

struct AdRequest {};  // a plain request: no keywords, test devices or extras
struct Reward {
  std::string Type;
  double Amount = 0.0;
};
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
struct AdSize {
  int width, height;
};
inline constexpr AdSize kBanner{320, 50};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  InterstitialAd(AdService& service, std::string adUnitId);
  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;
  Event<> OnAdOpening, OnAdClosed, OnAdLeavingApplication;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  // Releases the ad; the object may load again.
  void Destroy();

 private:
  AdService& service_;
  std::string adUnitId_;
  AdSlot slot_;
};

class RewardBasedVideoAd : public std::enable_shared_from_this<RewardBasedVideoAd> {
 public:
  explicit RewardBasedVideoAd(AdService& service);
  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;
  Event<> OnAdOpening, OnAdStarted;
  Event<Reward> OnAdRewarded;
  Event<> OnAdClosed, OnAdLeavingApplication;

  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const;
  void Show();

 private:
  AdService& service_;
  AdSlot slot_;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(AdService& service, std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;
  Event<> OnAdOpening, OnAdClosed, OnAdLeavingApplication;

  void LoadAd(const AdRequest& request);
  void SetPosition(AdPosition position);
  void Show();
  void Hide();
  void Destroy();
  bool visible() const { return shown_; }
  AdPosition position() const { return position_; }

 private:
  void publish();
  AdService& service_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  AdSlot slot_;
  bool shown_ = true;  // a new banner shows as soon as it has loaded, unless hidden
  bool destroyed_ = false;
};

}  // namespace admob

class AdmobSdk {
 public:
  explicit AdmobSdk(AdService& service);
  void Initialize(const std::string& appId);
  bool initialized() const { return initialized_; }
  // The SDK's single rewarded-video object.
  std::shared_ptr<admob::RewardBasedVideoAd> rewardBasedVideo();
  std::shared_ptr<admob::InterstitialAd> makeInterstitial(const std::string& adUnitId);
  std::shared_ptr<admob::BannerView> makeBanner(const std::string& adUnitId, admob::AdSize size,
                                                admob::AdPosition position);

 private:
  AdService& service_;
  bool initialized_ = false;
  std::shared_ptr<admob::RewardBasedVideoAd> rewarded_;
};

}  // namespace sp
