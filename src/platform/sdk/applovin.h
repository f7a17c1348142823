#pragma once
// Stand-in for the AppLovin SDK. It reports to the game as text messages delivered to the
// object named by SetUnityAdListener, through that object's components' registered operation
// "onAppLovinEventReceived" (one string argument): "LOADEDINTER", "LOADINTERFAILED",
// "DISPLAYEDINTER", "DISPLAYINTERFAILED", "HIDDENINTER", "LOADEDREWARDED", "LOADREWARDEDFAILED",
// "DISPLAYEDREWARDED", "DISPLAYREWARDEDFAILED", "VIDEOBEGAN", "VIDEOSTOPPED",
// "REWARDAPPROVEDINFO|<amount>|<currency>", "USERCLOSEDEARLY", "HIDDENREWARDED",
// "DISPLAYEDBANNER". Show calls made before a successful initialisation throw.
#include <string>

#include "platform/sdk/ad_slot.h"

namespace sp {

class AppLovinSdk {
 public:
  // Banner position values.
  static constexpr float kCenter = -10000.0f;
  static constexpr float kLeft = -20000.0f;
  static constexpr float kRight = -30000.0f;
  static constexpr float kTop = -40000.0f;
  static constexpr float kBottom = -50000.0f;

  explicit AppLovinSdk(AdService& service);

  void SetSdkKey(const std::string& key);
  // Succeeds only with a key of 86 letters, digits, '-' or '_'.
  void InitializeSdk();
  bool initialized() const { return initialized_; }
  void SetUnityAdListener(const std::string& objectName);
  void SetRewardedVideoUsername(const std::string& name);

  void PreloadInterstitial();
  bool HasPreloadedInterstitial() const;
  void ShowInterstitial();

  void LoadRewardedInterstitial();
  bool IsIncentInterstitialReady() const;
  void ShowRewardedInterstitial();

  // The banner at (x, y): the position values above, e.g. (kCenter, kBottom).
  void ShowAd(float x, float y);

  static bool validSdkKey(const std::string& key);
  static std::string formatAmount(double amount);

 private:
  void requireInitialized(const char* call) const;
  // Delivers the message to the listener object during a later frame.
  void send(std::string message);

  AdService& service_;
  std::string sdkKey_;
  bool initialized_ = false;
  std::string listener_;
  AdSlot interstitial_;
  AdSlot rewarded_;
};

}  // namespace sp
