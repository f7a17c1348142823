/*
 * Runs the HUD's panels and decides when the run is over. Button handlers and the back key switch
 * panels and the time scale, while other components raise gameOver or endPosition, which update()
 * checks through GameCalculation. Every way out of the scene sets runOver_, so a late flag can't
 * load the results on top of another load. The run's reward is stored at awake and withdrawn only
 * by a crash.
 */
#include "game/gameplay/UIManager.h"

#include <string>

#include "game/ads/AdsLoader.h"
#include "game/common/menu_support.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "game/flow/loading_screen.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/rect_transform.h"
#include "platform/ui/toast.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/controller_settings.h"

using namespace sp;

namespace {
SP_OPERATIONS(UIManager, pauseFunction, ResumeFun, MenuFun, RestartFun, Yes, No, BackButton, StartDrive,
              WatchVideoPanel, WatchVideoPanelOff, RewardedVideo, FailedFunction, GameCalculation);

void setTimeScale(float scale) { engine().time().timeScale = scale; }
AdsLoader* ads() { return AdsLoader::instance; }
}  // namespace

void UIManager::awake() {
  claimInstance();
  // The reward is set in advance: completing the level leaves the 300 in place, and a crash
  // overwrites it with 0 in GameCalculation.
  engine().prefs().setInt(keys::Earning, 300);
  if (engine().app().isMobile()) vehicle::ControllerSettings::current().controllerType = vehicle::ControllerType::Mobile;
}

void UIManager::onDestroy() {
  releaseInstance();
}

void UIManager::start() {
  PrefStore& prefs = engine().prefs();
  const int music = prefs.getInt(keys::Music, 0);
  // 0 means on, so a player who has never touched the setting hears sound.
  if (musicSource) musicSource->object().setActive(music == 0);
  Log::info("Music :" + std::to_string(music));
  const int sound = prefs.getInt(keys::Sound, 0);
  if (soundSource) soundSource->object().setActive(sound == 0);
  Log::info("Sound :" + std::to_string(sound));
  engine().app().sleepTimeout = Application::kNeverSleep;
  AudioListener::setVolume(1.0f);
  // Clears a slowed time scale left by a pause, since leaving through MenuFun or Yes doesn't
  // restore it.
  setTimeScale(1.0f);
}

void UIManager::update() {
  GameCalculation();
  // The back key has three outcomes: with nothing open it opens the exit dialog, when paused it
  // resumes, and otherwise it closes the exit dialog. Pause is tested before the dialog, so it
  // wins if both flags are set.
  if (engine().input().backPressed()) {
    if (!isPause && !isExit) {
      menu::setActive(exitpanel, true);
      isExit = true;
      setTimeScale(menu::kPausedTimeScale);
    } else if (isPause) {
      ResumeFun();
    } else {
      setTimeScale(1.0f);
      menu::setActive(exitpanel, false);
      isExit = false;
    }
  }
  if (Earningtext) Earningtext->text = std::to_string(engine().prefs().getInt(keys::TotalEarning));
}

// Ends the run at most once. Delayed crash and completion calls keep arriving (one per aligned
// frame on a full marker, one per hurdle hit), and a run already left through the menu or a
// restart must not also end in the results scene.
void UIManager::GameCalculation() {
  // Either flag ends the run, but gameOver is examined first below, so a crash beats a completion
  // when both are set by the same update.
  if (runOver_ || (!endPosition && !gameOver)) return;
  PrefStore& prefs = engine().prefs();
  if (gameOver) {
    prefs.setInt(keys::Earning, 0);
    prefs.setString(keys::GameOver, "Crash");
  } else {
    prefs.setString(keys::GameOver, "LevelComplete");
  }
  runOver_ = true;
  engine().loadScene(sceneNames::GameOver);
}

// Marks the run as over before the load starts, because this scene may go on updating and
// GameCalculation must then ignore any pending crash or completion.
void UIManager::gatedLoad(const char* scene) {
  runOver_ = true;
  menu::loadThroughLoadingScreen(loading, scene);
}

void UIManager::pauseFunction() {
  if (ads()) ads()->HideBanner();
  menu::playClick(musicSource);
  isPause = true;
  menu::setActive(pauseMenu, true);
  // Set after the click has been started. ResumeFun restores the scale to 1 and clears isPause;
  // both must change together, or the back key would take the wrong branch.
  setTimeScale(menu::kPausedTimeScale);
  if (ads()) ads()->PauseMenuAds();
}

void UIManager::ResumeFun() {
  if (ads()) ads()->ShowBanner_Bottom();
  menu::playClick(musicSource);
  setTimeScale(1.0f);
  menu::setActive(pauseMenu, false);
  AudioListener::setVolume(1.0f);
  isPause = false;
}

void UIManager::MenuFun() {
  menu::playClick(musicSource);
  if (ads()) ads()->Pause_HomeAds();
  gatedLoad(sceneNames::MainMenu);
}

void UIManager::RestartFun() {
  engine().prefs().setInt(keys::GamePlayReward, 1);
  // Restored here as a restart can come from the pause menu or the failed panel, both of which
  // slow time.
  setTimeScale(1.0f);
  if (ads()) ads()->Pause_RestartAds();
  gatedLoad(sceneNames::GamePlay);
}

void UIManager::Yes() {
  menu::playClick(musicSource);
  if (ads()) ads()->Pause_HomeAds();
  gatedLoad(sceneNames::MainMenu);
}

// Mirrors the back key's closing branch; isExit has to be cleared here too, or the next back press
// would close a dialog that is already hidden.
void UIManager::No() {
  setTimeScale(1.0f);
  menu::setActive(exitpanel, false);
  isExit = false;
  menu::playClick(musicSource);
}

void UIManager::BackButton() {
  menu::playClick(musicSource);
  gatedLoad(sceneNames::MainMenu);
}

void UIManager::StartDrive() {
  if (ads()) ads()->ShowBanner_Bottom();
}

void UIManager::WatchVideoPanel() {
  menu::playClick(musicSource);
  menu::setActive(WatchvideoPanel, true);
  menu::punchOpen(WatchvideoPanel);
}

void UIManager::WatchVideoPanelOff() {
  menu::playClick(musicSource);
  menu::setActive(WatchvideoPanel, false);
}

// Offline, the offer closes with a toast and the reward flags stay untouched. Online, all three
// are cleared before the video is requested, including the GamePlayReward that RestartFun sets to
// 1.
void UIManager::RewardedVideo() {
  if (!engine().app().online()) {
    Toast::show("No Internet");
    menu::setActive(WatchvideoPanel, false);
    return;
  }
  PrefStore& prefs = engine().prefs();
  prefs.setInt(keys::DoubleDailyReward, 0);
  prefs.setInt(keys::Earn1000, 0);
  prefs.setInt(keys::GamePlayReward, 0);
  menu::setActive(WatchvideoPanel, false);
  if (ads()) ads()->FreeCash();
}

void UIManager::FailedFunction() {
  menu::playClick(musicSource);
  if (gameFailed) {
    // The panel waits off screen for a hurdle's slide; shown where it waits, the player would
    // face a frozen game with no visible way out, so it comes to the centre.
    gameFailed->object().setActive(true);
    gameFailed->anchoredPosition = {0.0f, 0.0f};
  }
  setTimeScale(menu::kPausedTimeScale);
}
