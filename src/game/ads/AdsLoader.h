#pragma once
// The ad facade: every screen asks here for its interstitials, rewarded videos and banners. It
// picks the serving networks from the remote setting "AdsAmount", counts play time and forwards
// analytics and games-service calls. One instance lives for the whole run.
#include <string>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"

class UAnalytical;
class LeaderBoard;
class AdmobController;

class AdsLoader : public sp::Component, public sp::SingleInstance<AdsLoader> {
  SP_COMPONENT(AdsLoader)
 public:
  UAnalytical* Analyticals = nullptr;
  LeaderBoard* leaderBoard = nullptr;
  bool EnableVideoCrossPromotion = false;
  bool EnableFullscreenCrossPromotion = false;
  // Promotion handlers, found by type name in the loaded scenes; may be empty.
  sp::Component* videoCrossPromotionHandler = nullptr;
  sp::Component* fullscreenCrossPromotion = nullptr;
  int rand = 0;  // network index drawn for the current request
  int Old = 0;   // index drawn for the previous request, rewarded or interstitial
  float TotalGamePlayTime = 0.0f;

  // Placements.
  void MainMenu_Ads();
  void PauseMenuAds();
  void Pause_RestartAds();
  void Pause_HomeAds();
  void GameOver_HomeAds();
  void GameOver_NextAds();
  void GameOver_RestartAds();

  // Choosers.
  void FilteredRewardedAd();
  void FilteredInterstitialAds();

  // Single networks.
  void ShowAdmob_Onnly();
  void ShowAdmob_Rewarded();
  void ShowApplovinInterstitialAd();
  void ShowApplovinRewarded();
  void ShowIronSourceInterstitial();
  void ShowIronSourceRewarded();
  void ShowEngineAds_VideoAd();
  void ShowEngineAds_RewardedVideo();
  void ShowApplovinBannerAd();

  // Banner.
  void ShowBanner_Top();
  void ShowBanner_TopLeft();
  void ShowBanner_TopRight();
  void ShowBanner_Bottom();
  void ShowBanner_BottomLeft();
  void ShowBanner_BottomRight();
  void ShowBanner_Center();
  void ShowBanner();
  void HideBanner();
  void DestroyBanners();

  // The voluntary rewarded video behind every watch-video button.
  void FreeCash();

  // Cross-promotion.
  bool FindVideoCrossPromoObject();
  bool FindFullscreenCrosspromo();
  void ShowVideoCrosspromotion();
  void ShowFullScreenCrosspromotional();

  // Analytics.
  void GameQuitLogEvent();
  void OpenGarageEventLog();
  void MissionOrLevelStartedEventLog(int MissionNumber);
  void MissionResultEventLog(int LevelScore, bool IsMissionSuccessful);
  void ItemPurchaseEventLog(std::string ItemName, int ItemPrice);
  void PauseEventLog();
  void BackToMenuFromPauseEventLog();
  void BackToMenuFromMissionResultEventLog();
  void NextFromMissionResultEventLog();
  std::string ConvertToTime(float Seconds);

  // Games service.
  void ShowLeaderboardUI();
  void PostScoreToLeaderboard(std::string LeaderboardID, int Score);
  void ShowAchievementsUI();
  void PostAchievementIncrement(std::string AchievementID, int IncrementValue);
  void PostAchievementProgress(std::string AchievementID, float ProgressValue);

 protected:
  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void choose(bool rewarded);
  void guarded(void (AdsLoader::*chooser)());
  void banner(void (AdmobController::*action)());
  void logEvent(const std::string& name);
  std::string playTime();
};
