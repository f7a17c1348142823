#pragma once
// The AppLovin adapter: starts the SDK with the scene's SDK key, names its own object as the
// receiver of the SDK's event messages, and pays a rewarded video when the SDK approves the
// reward while the device is online. Falls back to ironSource when nothing is ready.
#include <string>

#include "platform/core/component.h"

class ApplovinController : public sp::Component {
  SP_COMPONENT(ApplovinController)
 public:
  static inline ApplovinController* instance = nullptr;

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
