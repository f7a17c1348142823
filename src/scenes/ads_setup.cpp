/*
 * Builds the ads object tree in a given scene. The root object carries the loader and the reward
 * component, and each identifier holder, network controller and service sits on a child of its
 * own. Settings are written straight into the components as they are created, and the loader is
 * given pointers to the last two.
 */
#include "scenes/ads_setup.h"

#include "game/ads/AdIds.h"
#include "game/ads/AdmobController.h"
#include "game/ads/AdsLoader.h"
#include "game/ads/ApplovinController.h"
#include "game/ads/EngineAdsHelper.h"
#include "game/ads/FilesAdsManager.h"
#include "game/ads/OnRewardedComplete.h"
#include "game/services/LeaderBoard.h"
#include "game/services/UAnalytical.h"
#include "platform/core/scene.h"

namespace scenes {
namespace {
// Placeholders: a release build puts the real identifiers here. They are settings of this
// scene only and never written to the log.
constexpr const char* kAdmobAppId = "ca-app-pub-0000000000000000~0000000000";
constexpr const char* kAdmobBannerId = "ca-app-pub-0000000000000000/0000000001";
constexpr const char* kAdmobInterstitialId = "ca-app-pub-0000000000000000/0000000002";
constexpr const char* kAdmobRewardedVideoId = "ca-app-pub-0000000000000000/0000000003";
constexpr const char* kEngineAdsId = "0000000";
constexpr const char* kIronSourceAdId = "placeholder0";
// 86 letters, digits, '-' or '_', as the AppLovin SDK expects.
constexpr const char* kApplovinSdkKey =
    "PLACEHOLDER-APPLOVIN-SDK-KEY_000000000000000000000000000000000000000000000000000000000";
}  // namespace

void addAds(sp::Scene& scene) {
  sp::Object& root = scene.createObject("AdsLoader");
  // This reference is used again at the very end, after more components and children were added,
  // so it relies on addComponent returning references that stay valid.
  AdsLoader& loader = root.addComponent<AdsLoader>();
  root.addComponent<OnRewardedComplete>();
  loader.EnableVideoCrossPromotion = true;
  loader.EnableFullscreenCrossPromotion = true;

  AdIds& ids = root.createChild("AdIds").addComponent<AdIds>();
  ids.AdmobAppId = kAdmobAppId;
  ids.AdmobBannerId = kAdmobBannerId;
  ids.AdmobInterstitialId = kAdmobInterstitialId;
  ids.AdmobRewardedVideoId = kAdmobRewardedVideoId;
  ids.EngineAdsId = kEngineAdsId;
  ids.IronSourceAdId = kIronSourceAdId;

  root.createChild("AdmobController").addComponent<AdmobController>();
  // The AppLovin key goes directly to its controller, unlike the identifiers above, which are
  // gathered in AdIds.
  root.createChild("ApplovinController").addComponent<ApplovinController>().SdkKey = kApplovinSdkKey;
  root.createChild("FilesAdsManager").addComponent<FilesAdsManager>();
  root.createChild("EngineAdsHelper").addComponent<EngineAdsHelper>().enableTestMode = true;

  // The loader holds plain pointers to components on its own children, so those children must stay
  // alive as long as it uses them.
  loader.Analyticals = &root.createChild("UAnalytical").addComponent<UAnalytical>();
  loader.leaderBoard = &root.createChild("LeaderBoard").addComponent<LeaderBoard>();
}

}  // namespace scenes
