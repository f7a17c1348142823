#pragma once
// Stand-in for the ironSource SDK: one initialisation per ad unit, interstitials loaded on
// request, rewarded videos loaded by the SDK itself (after initialisation and after each show),
// and the fourteen callbacks the game listens to.
#include <string>

#include "platform/sdk/ad_slot.h"
#include "platform/sdk/event.h"

namespace sp {

class IronSourceSdk {
 public:
  enum class AdUnit { RewardedVideo, Interstitial };
  struct Error {
    int code = 0;
    std::string description;
  };
  struct Placement {
    std::string name;
    std::string rewardName;
    double rewardAmount = 0.0;
  };

  explicit IronSourceSdk(AdService& service);

  void init(const std::string& appKey, AdUnit unit);
  void loadInterstitial();
  bool isInterstitialReady() const;
  void showInterstitial();
  bool isRewardedVideoAvailable() const;
  void showRewardedVideo();
  void onApplicationPause(bool paused);
  // Writes the SDK's integration report to the log.
  void validateIntegration();

  Event<> onInterstitialAdReadyEvent;
  Event<Error> onInterstitialAdLoadFailedEvent;
  Event<> onInterstitialAdOpenedEvent;
  Event<> onInterstitialAdShowSucceededEvent;
  Event<Error> onInterstitialAdShowFailedEvent;
  Event<> onInterstitialAdClickedEvent;
  Event<> onInterstitialAdClosedEvent;
  Event<> onRewardedVideoAdOpenedEvent;
  Event<> onRewardedVideoAdClosedEvent;
  Event<bool> onRewardedVideoAvailabilityChangedEvent;
  Event<> onRewardedVideoAdStartedEvent;
  Event<> onRewardedVideoAdEndedEvent;
  Event<Placement> onRewardedVideoAdRewardedEvent;
  Event<Error> onRewardedVideoAdShowFailedEvent;

 private:
  void loadRewarded();
  void event(std::string text) { service_.recordEvent(AdNetwork::IronSource, std::move(text)); }

  AdService& service_;
  bool rewardedUnit_ = false, interstitialUnit_ = false;
  bool lastAvailability_ = false;
  AdSlot interstitial_;
  AdSlot rewarded_;
};

std::string toString(const IronSourceSdk::Error& error);
std::string toString(const IronSourceSdk::Placement& placement);

}  // namespace sp
