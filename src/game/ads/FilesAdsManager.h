#pragma once
// The ironSource adapter: starts the SDK for both ad units, keeps an interstitial loading,
// writes every SDK callback to the log and pays a rewarded video from the rewarded callback.
// Falls back to the engine network's "video" zone when no interstitial is ready.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/sdk/event.h"

class FilesAdsManager : public sp::Component, public sp::SingleInstance<FilesAdsManager> {
  SP_COMPONENT(FilesAdsManager)
 public:
  bool _showInterstitialAd();
  bool _showRewardedVideoAd();
  void showInterstitialAd();
  void showRewardedVideoAd();
  // The app went to the background (true) or came back (false).
  void OnApplicationPause(bool isPaused);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void subscribeCallbacks();
  std::vector<sp::Subscription> subscriptions_;
};
