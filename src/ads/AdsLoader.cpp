/*
 * Keeps one ad object alive for the whole game, adds up play time on it, and publishes its methods
 * to the engine as operations that can be looked up by name. The first object to awake claims the
 * shared instance pointer, and a later one finds it taken and removes itself. While it lives, each
 * late update adds the frame's time to the running total. Destroying the holder empties the
 * pointer, so another object can claim it afterwards. The table at the end ties each operation
 * name to a method and is built during static initialization, independent of whether an instance
 * exists.
 */
#include "ads/AdsLoader.h"

#include "platform/core/engine.h"
#include "platform/core/operations.h"

// Placeholder bodies; the policy lands next.
void AdsLoader::awake() {
  // A second copy, such as one in a scene that is loaded again, must leave before it touches the
  // pointer or asks to persist. The whole object is destroyed, not just this component, so
  // anything else attached to it goes too.
  if (instance) {
    sp::engine().destroy(object());
    return;
  }
  // Reached only while the slot is empty, so the object that claims it is also the one kept across
  // scene loads. Keeping it preserves the play time added up so far.
  instance = this;
  sp::engine().dontDestroyOnLoad(object());
}
void AdsLoader::start() {}
// Sums deltaTime rather than the engine's separate unscaledDeltaTime: sixty calls at 1/60 add
// about 1.
void AdsLoader::lateUpdate() { TotalGamePlayTime += sp::engine().time().deltaTime; }
// The check matters because a duplicate turned away in awake is destroyed as well. With A holding
// the slot and B destroyed, instance is still A and must stay so. When A itself goes, clearing the
// pointer avoids a dangling address, which would also make the next awake take its own object for
// a duplicate.
void AdsLoader::onDestroy() {
  if (instance == this) instance = nullptr;
}
void AdsLoader::MainMenu_Ads() {}
void AdsLoader::PauseMenuAds() {}
void AdsLoader::Pause_RestartAds() {}
void AdsLoader::Pause_HomeAds() {}
void AdsLoader::GameOver_HomeAds() {}
void AdsLoader::GameOver_NextAds() {}
void AdsLoader::GameOver_RestartAds() {}
void AdsLoader::FilteredRewardedAd() {}
void AdsLoader::FilteredInterstitialAds() {}
void AdsLoader::ShowAdmob_Onnly() {}
void AdsLoader::ShowAdmob_Rewarded() {}
void AdsLoader::ShowApplovinInterstitialAd() {}
void AdsLoader::ShowApplovinRewarded() {}
void AdsLoader::ShowIronSourceInterstitial() {}
void AdsLoader::ShowIronSourceRewarded() {}
void AdsLoader::ShowEngineAds_VideoAd() {}
void AdsLoader::ShowEngineAds_RewardedVideo() {}
void AdsLoader::ShowApplovinBannerAd() {}
void AdsLoader::ShowBanner_Top() {}
void AdsLoader::ShowBanner_TopLeft() {}
void AdsLoader::ShowBanner_TopRight() {}
void AdsLoader::ShowBanner_Bottom() {}
void AdsLoader::ShowBanner_BottomLeft() {}
void AdsLoader::ShowBanner_BottomRight() {}
void AdsLoader::ShowBanner_Center() {}
void AdsLoader::ShowBanner() {}
void AdsLoader::HideBanner() {}
void AdsLoader::DestroyBanners() {}
void AdsLoader::FreeCash() {}
bool AdsLoader::FindVideoCrossPromoObject() { return false; }
bool AdsLoader::FindFullscreenCrosspromo() { return false; }
void AdsLoader::ShowVideoCrosspromotion() {}
void AdsLoader::ShowFullScreenCrosspromotional() {}
void AdsLoader::GameQuitLogEvent() {}
void AdsLoader::OpenGarageEventLog() {}
void AdsLoader::MissionOrLevelStartedEventLog(int) {}
void AdsLoader::MissionResultEventLog(int, bool) {}
void AdsLoader::ItemPurchaseEventLog(std::string, int) {}
void AdsLoader::PauseEventLog() {}
void AdsLoader::BackToMenuFromPauseEventLog() {}
void AdsLoader::BackToMenuFromMissionResultEventLog() {}
void AdsLoader::NextFromMissionResultEventLog() {}
std::string AdsLoader::ConvertToTime(float) { return {}; }
void AdsLoader::ShowLeaderboardUI() {}
void AdsLoader::PostScoreToLeaderboard(std::string, int) {}
void AdsLoader::ShowAchievementsUI() {}
void AdsLoader::PostAchievementIncrement(std::string, int) {}
void AdsLoader::PostAchievementProgress(std::string, float) {}

// The strings are the lookup keys, so renaming a method means changing its member pointer here,
// while changing the string also breaks whatever refers to the operation by that name; the
// spelling "ShowAdmob_Onnly" counts as it stands. Methods with int, bool, float or string
// parameters go through the same sp::op wrapper as those with none. The lifecycle methods and the
// three that return a value, ConvertToTime and the two Find methods, are not listed and so cannot
// be reached by name through this table.
static const sp::OperationRegistrar kOps{"AdsLoader", {
  {"MainMenu_Ads", sp::op(&AdsLoader::MainMenu_Ads)},
  {"PauseMenuAds", sp::op(&AdsLoader::PauseMenuAds)},
  {"Pause_RestartAds", sp::op(&AdsLoader::Pause_RestartAds)},
  {"Pause_HomeAds", sp::op(&AdsLoader::Pause_HomeAds)},
  {"GameOver_HomeAds", sp::op(&AdsLoader::GameOver_HomeAds)},
  {"GameOver_NextAds", sp::op(&AdsLoader::GameOver_NextAds)},
  {"GameOver_RestartAds", sp::op(&AdsLoader::GameOver_RestartAds)},
  {"FilteredRewardedAd", sp::op(&AdsLoader::FilteredRewardedAd)},
  {"FilteredInterstitialAds", sp::op(&AdsLoader::FilteredInterstitialAds)},
  {"ShowAdmob_Onnly", sp::op(&AdsLoader::ShowAdmob_Onnly)},
  {"ShowAdmob_Rewarded", sp::op(&AdsLoader::ShowAdmob_Rewarded)},
  {"ShowApplovinInterstitialAd", sp::op(&AdsLoader::ShowApplovinInterstitialAd)},
  {"ShowApplovinRewarded", sp::op(&AdsLoader::ShowApplovinRewarded)},
  {"ShowIronSourceInterstitial", sp::op(&AdsLoader::ShowIronSourceInterstitial)},
  {"ShowIronSourceRewarded", sp::op(&AdsLoader::ShowIronSourceRewarded)},
  {"ShowEngineAds_VideoAd", sp::op(&AdsLoader::ShowEngineAds_VideoAd)},
  {"ShowEngineAds_RewardedVideo", sp::op(&AdsLoader::ShowEngineAds_RewardedVideo)},
  {"ShowApplovinBannerAd", sp::op(&AdsLoader::ShowApplovinBannerAd)},
  {"ShowBanner_Top", sp::op(&AdsLoader::ShowBanner_Top)},
  {"ShowBanner_TopLeft", sp::op(&AdsLoader::ShowBanner_TopLeft)},
  {"ShowBanner_TopRight", sp::op(&AdsLoader::ShowBanner_TopRight)},
  {"ShowBanner_Bottom", sp::op(&AdsLoader::ShowBanner_Bottom)},
  {"ShowBanner_BottomLeft", sp::op(&AdsLoader::ShowBanner_BottomLeft)},
  {"ShowBanner_BottomRight", sp::op(&AdsLoader::ShowBanner_BottomRight)},
  {"ShowBanner_Center", sp::op(&AdsLoader::ShowBanner_Center)},
  {"ShowBanner", sp::op(&AdsLoader::ShowBanner)},
  {"HideBanner", sp::op(&AdsLoader::HideBanner)},
  {"DestroyBanners", sp::op(&AdsLoader::DestroyBanners)},
  {"FreeCash", sp::op(&AdsLoader::FreeCash)},
  {"ShowVideoCrosspromotion", sp::op(&AdsLoader::ShowVideoCrosspromotion)},
  {"ShowFullScreenCrosspromotional", sp::op(&AdsLoader::ShowFullScreenCrosspromotional)},
  {"GameQuitLogEvent", sp::op(&AdsLoader::GameQuitLogEvent)},
  {"OpenGarageEventLog", sp::op(&AdsLoader::OpenGarageEventLog)},
  {"MissionOrLevelStartedEventLog", sp::op(&AdsLoader::MissionOrLevelStartedEventLog)},
  {"MissionResultEventLog", sp::op(&AdsLoader::MissionResultEventLog)},
  {"ItemPurchaseEventLog", sp::op(&AdsLoader::ItemPurchaseEventLog)},
  {"PauseEventLog", sp::op(&AdsLoader::PauseEventLog)},
  {"BackToMenuFromPauseEventLog", sp::op(&AdsLoader::BackToMenuFromPauseEventLog)},
  {"BackToMenuFromMissionResultEventLog", sp::op(&AdsLoader::BackToMenuFromMissionResultEventLog)},
  {"NextFromMissionResultEventLog", sp::op(&AdsLoader::NextFromMissionResultEventLog)},
  {"ShowLeaderboardUI", sp::op(&AdsLoader::ShowLeaderboardUI)},
  {"PostScoreToLeaderboard", sp::op(&AdsLoader::PostScoreToLeaderboard)},
  {"ShowAchievementsUI", sp::op(&AdsLoader::ShowAchievementsUI)},
  {"PostAchievementIncrement", sp::op(&AdsLoader::PostAchievementIncrement)},
  {"PostAchievementProgress", sp::op(&AdsLoader::PostAchievementProgress)}}};
