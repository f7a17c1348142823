/*
 * Turns a request for an ad into a walk down a list of networks that ends at the first one to show
 * something. Screens call a placement, which runs a chooser under guarded; the chooser reads the
 * amount setting, draws a row from the rewarded or the interstitial table and passes its entries
 * to ask. Both kinds of request share rand and Old, so a draw avoids the last index whichever kind
 * used it. Single-network and banner calls skip the draw and go straight to an adapter. Analytics
 * and games-service calls are passed on to their handlers when those are set.
 */
#include "game/ads/AdsLoader.h"

#include <array>
#include <exception>
#include <vector>

#include "game/ads/AdmobController.h"
#include "game/ads/ApplovinController.h"
#include "game/ads/EngineAdsHelper.h"
#include "game/ads/FilesAdsManager.h"
#include "game/ads/ads_support.h"
#include "game/common/pref_keys.h"
#include "game/services/LeaderBoard.h"
#include "game/services/UAnalytical.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/sdk/ad_service.h"
#include "platform/sdk/remote_settings.h"

using sp::Log;

namespace {

// One network asked in one way. The engine network is asked for zone "rewardedVideo" by
// rewarded requests and zone "video" by interstitial ones.
enum class Ask { AdmobRewarded, ApplovinRewarded, IronSourceRewarded, EngineRewarded,
                 AdmobInterstitial, ApplovinInterstitial, IronSourceInterstitial, EngineInterstitial };

// True ends the caller's walk down the row. An adapter with no instance counts as a miss, so the
// walk goes on to the next network instead of failing.
bool ask(Ask a) {
  switch (a) {
    case Ask::AdmobRewarded: return AdmobController::instance && AdmobController::instance->_ShowRewardBasedVideo();
    case Ask::ApplovinRewarded:
      return ApplovinController::instance && ApplovinController::instance->_ShowRewardedInterstitial();
    case Ask::IronSourceRewarded: return FilesAdsManager::instance && FilesAdsManager::instance->_showRewardedVideoAd();
    case Ask::EngineRewarded: return EngineAdsHelper::_ShowAd("rewardedVideo");
    case Ask::AdmobInterstitial: return AdmobController::instance && AdmobController::instance->_ShowInterstitial();
    case Ask::ApplovinInterstitial: return ApplovinController::instance && ApplovinController::instance->_ShowInterstitial();
    case Ask::IronSourceInterstitial: return FilesAdsManager::instance && FilesAdsManager::instance->_showInterstitialAd();
    case Ask::EngineInterstitial: return EngineAdsHelper::_ShowAd("video");
  }
  // Every enumerator returns above; this line serves only a value outside the enum.
  return false;
}

using Row = std::vector<Ask>;
// Rows of the order tables by "AdsAmount" 2..5 and drawn index.
using Table = std::array<std::vector<Row>, 4>;

// Each row lists networks in the order they are tried. With a setting of 3 and a draw of 1 the row
// is {L, I, M}: AppLovin first, then IronSource, then AdMob.
const Table& rewardedTable() {
  using enum Ask;
  constexpr Ask M = AdmobRewarded, L = ApplovinRewarded, I = IronSourceRewarded, E = EngineRewarded;
  // Each setting needs as many rows as drawSize gives for it, here 2, 3, 4 and 4, or choose would
  // index past the end. The same holds for the interstitial table.
  static const Table t{{
      {{M, L}, {L, M}},
      {{M, L, I}, {L, I, M}, {I, M, L}},
      {{M, L, I, E}, {L, I, E, M}, {I, E, M, L}, {E, L, M, I}},
      {{M, L, I, E}, {L, I, M, E}, {I, M, L, E}, {E, I, L, M}},
  }};
  return t;
}

// For settings 2 to 4 the rows get shorter as the index rises, so a draw can leave networks out.
// With a setting of 3 and a draw of 2 only IronSource is asked, and if it has nothing no ad is
// shown.
const Table& interstitialTable() {
  using enum Ask;
  constexpr Ask M = AdmobInterstitial, L = ApplovinInterstitial, I = IronSourceInterstitial, E = EngineInterstitial;
  static const Table t{{
      {{M, L}, {L}},
      {{M, L, I}, {L, I}, {I}},
      {{M, L, I, E}, {L, I, E}, {I, E}, {E}},
      {{M, L, I, E}, {L, I, M, E}, {IronSourceRewarded, M, L, E}, {E, I, M, L}},
  }};
  return t;
}

// How many networks each setting draws from.
int drawSize(int amount) { return amount == 5 ? 4 : amount; }

}  // namespace

// ---- lifecycle ----

void AdsLoader::awake() {
  if (!claimFirstInstance()) {
    sp::engine().destroy(object());
    return;
  }
  // The object outlives scene loads, so the play time and the last drawn index carry over from one
  // scene to the next.
  sp::engine().dontDestroyOnLoad(object());
  // The ad and remote-settings services join the engine here, between updates, if the app
  // has not installed them: never later, inside another system's pass over the systems.
  sp::AdService::of(sp::engine());
  sp::RemoteSettings::of(sp::engine());
}

void AdsLoader::start() {
  // If this call reaches a duplicate that awake turned away, it must do nothing.
  if (instance != this) return;
  sp::engine().app().sleepTimeout = sp::Application::kNeverSleep;
  // The results are ignored: these calls only fill the fields and log what is absent, and the show
  // methods search again.
  FindVideoCrossPromoObject();
  FindFullscreenCrosspromo();
}

void AdsLoader::lateUpdate() { TotalGamePlayTime += sp::engine().time().deltaTime; }

void AdsLoader::onDestroy() {
  releaseInstance();
}

// ---- choosers ----

void AdsLoader::choose(bool rewarded) {
  // Off a phone the request ends here without a log line.
  if (!ads::onPhone()) return;
  const int amount = ads::adsAmount();
  // One network leaves nothing to draw. The loop below would never end for a single index once Old
  // was 0, so this case returns before it and leaves rand and Old alone.
  if (amount == 1) {
    if (!ask(rewarded ? Ask::AdmobRewarded : Ask::AdmobInterstitial)) Log::info("No Ads Available");
    return;
  }
  // Any other setting, 0 included, shows no ad. The check also keeps amount - 2 within the tables'
  // four blocks, 0 to 3.
  if (amount < 2 || amount > 5) return;
  // A setting of 5 draws from the same four indices as 4 but reads its own block of rows.
  const int size = drawSize(amount);
  // Never the index of the previous drawn request; Old may be out of this draw's range when
  // the setting changed, and then any index will do.
  do {
    // Old starts at 0, so the first draw is not 0. With a setting of 2 it must be 1, and later
    // draws then alternate 0, 1, 0.
    rand = sp::engine().random().range(0, size);
  } while (rand == Old);
  // A setting of 4 selects block 2; a draw of 3 there gives the rewarded row {E, L, M, I}.
  const auto& rows = (rewarded ? rewardedTable() : interstitialTable())[static_cast<size_t>(amount - 2)];
  bool shown = false;
  // Networks after the first success are not asked. A miss still has an effect: AdMob requests its
  // next ad whenever it is asked, so it may be ready for a later walk.
  for (Ask a : rows[static_cast<size_t>(rand)])
    if ((shown = ask(a))) break;
  if (!shown) Log::info("No Ads Available");
  // Updated even when no network had an ad, so the next request starts from another row. If ask
  // throws, control leaves before this line and Old keeps its value.
  Old = rand;
}

// Called directly, the choosers let exceptions through; the placements and FreeCash catch them.
void AdsLoader::FilteredRewardedAd() { choose(true); }
void AdsLoader::FilteredInterstitialAds() { choose(false); }

// ---- placements ----

void AdsLoader::guarded(void (AdsLoader::*chooser)()) {
  // A failing ad must not break the screen that asked for it: the exception is logged and the
  // caller carries on.
  try {
    (this->*chooser)();
  } catch (const std::exception& e) {
    Log::error(e.what());
  }
}

// The two restart placements ask for a rewarded video, the others for an interstitial.
void AdsLoader::MainMenu_Ads() { guarded(&AdsLoader::FilteredInterstitialAds); }
void AdsLoader::PauseMenuAds() { guarded(&AdsLoader::FilteredInterstitialAds); }
void AdsLoader::Pause_RestartAds() { guarded(&AdsLoader::FilteredRewardedAd); }
void AdsLoader::Pause_HomeAds() { guarded(&AdsLoader::FilteredInterstitialAds); }
void AdsLoader::GameOver_HomeAds() { guarded(&AdsLoader::FilteredInterstitialAds); }
void AdsLoader::GameOver_NextAds() { guarded(&AdsLoader::FilteredInterstitialAds); }
void AdsLoader::GameOver_RestartAds() { guarded(&AdsLoader::FilteredRewardedAd); }

// ---- single networks ----

void AdsLoader::ShowAdmob_Onnly() {
  if (!ads::onPhone()) return;
  // Uses the method that reports its result, so a miss is logged here and no other network is
  // tried.
  if (!AdmobController::instance || !AdmobController::instance->_ShowInterstitial()) Log::info("Ad not available");
}

void AdsLoader::ShowAdmob_Rewarded() {
  // This is the method with its own fallback: if AdMob has no video ready, it calls back into
  // ShowEngineAds_RewardedVideo.
  if (ads::onPhone() && AdmobController::instance) AdmobController::instance->ShowRewardBasedVideo();
}

// Also serves as AdmobController's fallback when its interstitial is not ready.
void AdsLoader::ShowApplovinInterstitialAd() {
  if (ads::onPhone() && ApplovinController::instance) ApplovinController::instance->ShowInterstitial();
}

void AdsLoader::ShowApplovinRewarded() {
  if (ads::onPhone() && ApplovinController::instance) ApplovinController::instance->ShowRewardedInterstitial();
}

void AdsLoader::ShowIronSourceInterstitial() {
  if (ads::onPhone() && FilesAdsManager::instance) FilesAdsManager::instance->showInterstitialAd();
}

void AdsLoader::ShowIronSourceRewarded() {
  // The result is dropped, so a miss is not logged here.
  if (ads::onPhone() && FilesAdsManager::instance) FilesAdsManager::instance->_showRewardedVideoAd();
}

void AdsLoader::ShowEngineAds_VideoAd() {
  if (ads::onPhone()) EngineAdsHelper::ShowAd("video");
}

void AdsLoader::ShowEngineAds_RewardedVideo() {
  if (ads::onPhone()) EngineAdsHelper::ShowAd("rewardedVideo");
}

void AdsLoader::ShowApplovinBannerAd() {
  if (!ads::onPhone() || !ApplovinController::instance) return;
  // Unlike the other single-network methods, this one catches what the adapter throws.
  try {
    ApplovinController::instance->ShowBanner();
  } catch (const std::exception& e) {
    Log::error(e.what());
  }
}

// ---- banner ----

void AdsLoader::banner(void (AdmobController::*action)()) {
  // A setting of 0 turns these banner calls off. Any other value passes, even one that choose
  // rejects, such as 6.
  if (!ads::onPhone() || ads::adsAmount() == 0 || !AdmobController::instance) return;
  (AdmobController::instance->*action)();
}

void AdsLoader::ShowBanner_Top() { banner(&AdmobController::ShowBanner_Top); }
void AdsLoader::ShowBanner_TopLeft() { banner(&AdmobController::ShowBanner_TopLeft); }
void AdsLoader::ShowBanner_TopRight() { banner(&AdmobController::ShowBanner_TopRight); }
void AdsLoader::ShowBanner_Bottom() { banner(&AdmobController::ShowBanner_Bottom); }
void AdsLoader::ShowBanner_BottomLeft() { banner(&AdmobController::ShowBanner_BottomLeft); }
void AdsLoader::ShowBanner_BottomRight() { banner(&AdmobController::ShowBanner_BottomRight); }
void AdsLoader::ShowBanner_Center() { banner(&AdmobController::ShowBanner_Center); }
void AdsLoader::ShowBanner() { banner(&AdmobController::ShowBanner); }
void AdsLoader::HideBanner() { banner(&AdmobController::HideBanner); }

// Skips the phone and setting checks made in banner, so the banner can be destroyed whatever the
// setting is.
void AdsLoader::DestroyBanners() {
  if (AdmobController::instance) AdmobController::instance->DestroyBanner();
}

// ---- free cash ----

void AdsLoader::FreeCash() {
  try {
    sp::PrefStore& prefs = sp::engine().prefs();
    // Both keys are written before the video is requested, so code that runs on the reward already
    // finds them. They are set whether or not a network has an ad.
    prefs.setString(keys::IsFreeCash, "Yes");
    prefs.setInt(keys::FreeCash, 1);
    FilteredRewardedAd();
  } catch (const std::exception& e) {
    Log::error(e.what());
  }
}

// ---- cross-promotion ----
// The handlers belong to the scenes; the search runs on every call, and the fields hold only
// what the last search found, so they never point into an unloaded scene.

bool AdsLoader::FindVideoCrossPromoObject() {
  // With the feature switched off there is neither a search nor a log line about an absent
  // handler.
  if (!EnableVideoCrossPromotion) return false;
  videoCrossPromotionHandler = sp::engine().findComponent("VideoCrossPromotionHandler");
  if (videoCrossPromotionHandler) return true;
  Log::info("<color=red>VideoCrossPromotion Prefab Not Found</color> Add CrossPromotionFullScreen prefab in scene "
            "from Ads/Prefabs folder.");
  return false;
}

bool AdsLoader::FindFullscreenCrosspromo() {
  if (!EnableFullscreenCrossPromotion) return false;
  fullscreenCrossPromotion = sp::engine().findComponent("FullscreenCrossPromotionHandler");
  if (fullscreenCrossPromotion) return true;
  Log::info("<color=red>Fullscreen Crosspromotion.</color> Add CrossPromotionFullScreen prefab in scene from "
            "Ads/Prefabs folder.");
  return false;
}

void AdsLoader::ShowVideoCrosspromotion() {
  if (!FindVideoCrossPromoObject()) return;
  try {
    // The handler is held as a plain sp::Component, so its method is reached by name. The catch
    // keeps a failed call from reaching whoever asked for the promotion.
    sp::Operations::call(*videoCrossPromotionHandler, "PlayFullScreenPromoVideo", {});
  } catch (const std::exception& e) {
    Log::error(e.what());
  }
}

void AdsLoader::ShowFullScreenCrosspromotional() {
  if (!FindFullscreenCrosspromo()) return;
  try {
    sp::Operations::call(*fullscreenCrossPromotion, "OpenPromotion", {});
  } catch (const std::exception& e) {
    Log::error(e.what());
  }
}

// ---- analytics ----

std::string AdsLoader::ConvertToTime(float Seconds) { return UAnalytical::ConvertToTime(Seconds); }

void AdsLoader::logEvent(const std::string& name) {
  // With no logger set the event is dropped, and the warning says which one.
  if (Analyticals)
    Analyticals->LogEvent(name);
  else
    Log::warning("AdsLoader: no analytics logger for " + name);
}

// Covers all the time lateUpdate has added up since this instance began, not just the current
// scene.
std::string AdsLoader::playTime() { return ConvertToTime(TotalGamePlayTime); }

// The play time is part of the event's name, so two quits at different times are logged under
// different names. The other events built with playTime behave alike.
void AdsLoader::GameQuitLogEvent() { logEvent("GameQuit_GameplayTime: " + playTime()); }
void AdsLoader::OpenGarageEventLog() { logEvent("GarageOpened_GamePlayTime:" + playTime()); }
// The mission number is not part of the event, which is why the parameter has no name.
void AdsLoader::MissionOrLevelStartedEventLog(int) { logEvent("MissionStarted_GameTime" + playTime()); }
void AdsLoader::MissionResultEventLog(int LevelScore, bool IsMissionSuccessful) {
  // A score of 120 on a failed mission gives "MissionComplete_Score:120Mission Status: Failed".
  logEvent("MissionComplete_Score:" + std::to_string(LevelScore) + "Mission Status:" +
           (IsMissionSuccessful ? " Successfull" : " Failed"));
}
void AdsLoader::ItemPurchaseEventLog(std::string ItemName, int ItemPrice) {
  logEvent("ItemPurchased_Name:" + ItemName + "_ItemPrice:" + std::to_string(ItemPrice));
}
void AdsLoader::PauseEventLog() { logEvent("GamePaused_AtGameTime:" + playTime()); }
void AdsLoader::BackToMenuFromPauseEventLog() { logEvent("BackToMenuFromPause_GameTime:" + playTime()); }
void AdsLoader::BackToMenuFromMissionResultEventLog() { logEvent("BackToMenuFromMission_GameTime:" + playTime()); }
void AdsLoader::NextFromMissionResultEventLog() { logEvent("NextMissionFromGameOver_GameTime" + playTime()); }

// ---- games service ----

void AdsLoader::ShowLeaderboardUI() {
  // The leaderboard is optional: without one, this call and the four below do nothing and, unlike
  // logEvent, give no warning.
  if (leaderBoard) leaderBoard->OnShowLeaderBoardUI();
}
void AdsLoader::PostScoreToLeaderboard(std::string LeaderboardID, int Score) {
  if (leaderBoard) leaderBoard->OnAddScoreToLeaderBorad(LeaderboardID, Score);
}
void AdsLoader::ShowAchievementsUI() {
  if (leaderBoard) leaderBoard->OnShowAchievementsUI();
}
void AdsLoader::PostAchievementIncrement(std::string AchievementID, int IncrementValue) {
  if (leaderBoard) leaderBoard->AchivementIncrement(AchievementID, IncrementValue);
}
void AdsLoader::PostAchievementProgress(std::string AchievementID, float ProgressValue) {
  if (leaderBoard) leaderBoard->AchivementProgress(AchievementID, ProgressValue);
}

// A new placement must be added here as well as to the class before it can be called by name.
// ConvertToTime and the two Find methods are not listed.
SP_OPERATIONS(AdsLoader, MainMenu_Ads, PauseMenuAds, Pause_RestartAds, Pause_HomeAds, GameOver_HomeAds,
              GameOver_NextAds, GameOver_RestartAds, FilteredRewardedAd, FilteredInterstitialAds,
              ShowAdmob_Onnly, ShowAdmob_Rewarded, ShowApplovinInterstitialAd, ShowApplovinRewarded,
              ShowIronSourceInterstitial, ShowIronSourceRewarded, ShowEngineAds_VideoAd,
              ShowEngineAds_RewardedVideo, ShowApplovinBannerAd, ShowBanner_Top, ShowBanner_TopLeft,
              ShowBanner_TopRight, ShowBanner_Bottom, ShowBanner_BottomLeft, ShowBanner_BottomRight,
              ShowBanner_Center, ShowBanner, HideBanner, DestroyBanners, FreeCash, ShowVideoCrosspromotion,
              ShowFullScreenCrosspromotional, GameQuitLogEvent, OpenGarageEventLog,
              MissionOrLevelStartedEventLog, MissionResultEventLog, ItemPurchaseEventLog, PauseEventLog,
              BackToMenuFromPauseEventLog, BackToMenuFromMissionResultEventLog, NextFromMissionResultEventLog,
              ShowLeaderboardUI, PostScoreToLeaderboard, ShowAchievementsUI, PostAchievementIncrement,
              PostAchievementProgress);
