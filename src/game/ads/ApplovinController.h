#pragma once
// The AppLovin adapter: starts the SDK with the scene's SDK key, names its own object as the
// receiver of the SDK's event messages, and pays a rewarded video when the SDK approves the
// reward while the device is online. Falls back to ironSource when nothing is ready.
#include <string>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"

class ApplovinController : public sp::Component, public sp::SingleInstance<ApplovinController> {
  SP_COMPONENT(ApplovinController)
 public:
  // Configuration of the scene: 86 letters, digits, '-' or '_'. Never logged.
  std::string SdkKey;

  bool _ShowInterstitial();
  bool _ShowRewardedInterstitial();
  void ShowInterstitial();
  void ShowRewardedInterstitial();
  void ShowBanner();
  void Log(std::string message);
  void onAppLovinEventReceived(std::string ev);

 protected:
  void start() override;
  void onDestroy() override;
};
