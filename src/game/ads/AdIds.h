#pragma once
// The ad networks' identifiers, set by the scene that creates the ad components. Adapters read
// them when they start; nothing logs them.
#include <string>

#include "platform/core/component.h"

class AdIds : public sp::Component {
  SP_COMPONENT(AdIds)
 public:
  static inline AdIds* _instance = nullptr;

  std::string AdmobAppId;
  std::string AdmobBannerId;
  std::string AdmobInterstitialId;
  std::string AdmobRewardedVideoId;
  std::string EngineAdsId;
  std::string IronSourceAdId;

 protected:
  void awake() override;
  void onDestroy() override;
};
