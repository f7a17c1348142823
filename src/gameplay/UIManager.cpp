/*
 * Runs the in-game menus and decides how a run ends. update() polls the end flags and the back
 * key, while the registered operations handle pausing, leaving, restarting and rewarded videos.
 * Opening a blocking panel drops the engine's time scale to 0.001, and closing it restores 1. A
 * run ends either in the results scene through GameCalculation() or through gatedLoad(); both set
 * runOver_, which keeps the results scene from being loaded afterwards.
 */
#include "gameplay/UIManager.h"

#include <string>

#include "ads/AdsLoader.h"
#include "flow/LoadingManager.h"
#include "flow/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/rect_transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/toast.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/controller_settings.h"
#include "flow/scene_names.h"

using namespace sp;

namespace {
// Binds each name to its method. The strings are independent of the C++ identifiers, so renaming a
// method leaves its operation name as it was.
const OperationRegistrar kOps{"UIManager",
                              {{"pauseFunction", op(&UIManager::pauseFunction)},
                               {"ResumeFun", op(&UIManager::ResumeFun)},
                               {"MenuFun", op(&UIManager::MenuFun)},
                               {"RestartFun", op(&UIManager::RestartFun)},
                               {"Yes", op(&UIManager::Yes)},
                               {"No", op(&UIManager::No)},
                               {"BackButton", op(&UIManager::BackButton)},
                               {"StartDrive", op(&UIManager::StartDrive)},
                               {"WatchVideoPanel", op(&UIManager::WatchVideoPanel)},
                               {"WatchVideoPanelOff", op(&UIManager::WatchVideoPanelOff)},
                               {"RewardedVideo", op(&UIManager::RewardedVideo)},
                               {"FailedFunction", op(&UIManager::FailedFunction)},
                               {"GameCalculation", op(&UIManager::GameCalculation)}}};

void setTimeScale(float scale) { engine().time().timeScale = scale; }
void setShown(Object* o, bool shown) {
  if (o) o->setActive(shown);
}
AdsLoader* ads() { return AdsLoader::instance; }
}  // namespace

void UIManager::awake() {
  instance = this;
  // Each run starts with 300 stored as its earning; a crash sets it to 0 in GameCalculation().
  engine().prefs().setInt(keys::Earning, 300);
  if (engine().app().isMobile()) vehicle::ControllerSettings::controllerType = vehicle::ControllerType::Mobile;
}

void UIManager::onDestroy() {
  // Clears the pointer only if it is still this object's, so a newer manager that has already
  // registered itself in awake() is kept.
  if (instance == this) instance = nullptr;
}

// For both settings 0 means on, which is also the default when nothing is stored; other values
// deactivate the source's object.
void UIManager::start() {
  PrefStore& prefs = engine().prefs();
  const int music = prefs.getInt(keys::Music, 0);
  if (musicSource) musicSource->object().setActive(music == 0);
  Log::info("Music :" + std::to_string(music));
  const int sound = prefs.getInt(keys::Sound, 0);
  if (soundSource) soundSource->object().setActive(sound == 0);
  Log::info("Sound :" + std::to_string(sound));
  engine().app().sleepTimeout = Application::kNeverSleep;
  AudioListener::setVolume(1.0f);
  // The scale belongs to the engine, not to this object, so it is reset here whatever an earlier
  // pause left behind.
  setTimeScale(1.0f);
}

void UIManager::update() {
  GameCalculation();
  if (engine().input().backPressed()) {
    // Back opens the exit panel when nothing is open, resumes a paused game, and otherwise closes
    // the exit panel. isPause is tested before the closing case, so a pause is dealt with first.
    if (!isPause && !isExit) {
      setShown(exitpanel, true);
      isExit = true;
      setTimeScale(0.001f);
    } else if (isPause) {
      ResumeFun();
    } else {
      setTimeScale(1.0f);
      setShown(exitpanel, false);
      isExit = false;
    }
  }
  // Read from the store every frame, so the label follows a change to the total wherever it is
  // made.
  if (Earningtext) Earningtext->text = std::to_string(engine().prefs().getInt(keys::TotalEarning));
}

// Ends the run at most once. Delayed crash and completion calls keep arriving (one per aligned
// frame on a full marker, one per hurdle hit), and a run already left through the menu or a
// restart must not also end in the results scene.
void UIManager::GameCalculation() {
  if (runOver_ || (!endPosition && !gameOver)) return;
  PrefStore& prefs = engine().prefs();
  // A crash wins when both flags are set. A completed run leaves the stored earning alone, so the
  // 300 from awake() stands unless something else changed it.
  if (gameOver) {
    prefs.setInt(keys::Earning, 0);
    prefs.setString(keys::GameOver, "Crash");
  } else {
    prefs.setString(keys::GameOver, "LevelComplete");
  }
  runOver_ = true;
  engine().loadScene(sceneNames::GameOver);
}

void UIManager::buttonSound() {
  if (musicSource) musicSource->play();
}

// Leaves the run by way of the loading manager. runOver_ is set first so that GameCalculation(),
// still called each frame, returns early during the load.
void UIManager::gatedLoad(const char* scene) {
  runOver_ = true;
  if (LoadingManager::instance) LoadingManager::instance->LoadLevel(scene);
}

// isPause is what makes the next back press resume instead of opening the exit panel. The banner
// hidden here returns in ResumeFun().
void UIManager::pauseFunction() {
  if (ads()) ads()->HideBanner();
  buttonSound();
  isPause = true;
  setShown(pauseMenu, true);
  setTimeScale(0.001f);
  if (ads()) ads()->PauseMenuAds();
}

// Undoes pauseFunction(), for the resume operation and the back key alike. It also sets the
// listener to full volume, which pauseFunction() itself does not lower.
void UIManager::ResumeFun() {
  if (ads()) ads()->ShowBanner_Bottom();
  buttonSound();
  setTimeScale(1.0f);
  setShown(pauseMenu, false);
  AudioListener::setVolume(1.0f);
  isPause = false;
}

void UIManager::MenuFun() {
  buttonSound();
  setShown(loading, true);
  if (ads()) ads()->Pause_HomeAds();
  gatedLoad(sceneNames::MainMenu);
}

void UIManager::RestartFun() {
  engine().prefs().setInt(keys::GamePlayReward, 1);
  // A restart can come from the pause menu, where time is almost stopped.
  setTimeScale(1.0f);
  setShown(loading, true);
  if (ads()) ads()->Pause_RestartAds();
  gatedLoad(sceneNames::GamePlay);
}

void UIManager::Yes() {
  buttonSound();
  if (ads()) ads()->Pause_HomeAds();
  setShown(loading, true);
  gatedLoad(sceneNames::MainMenu);
}

// Closes the exit panel as the back key does, with a button sound added. isExit must be cleared
// along with the panel, or the next back press would go on closing a hidden one.
void UIManager::No() {
  setTimeScale(1.0f);
  setShown(exitpanel, false);
  isExit = false;
  buttonSound();
}

// Goes to the main menu like MenuFun() and Yes(), but without their ad call.
void UIManager::BackButton() {
  buttonSound();
  setShown(loading, true);
  gatedLoad(sceneNames::MainMenu);
}

void UIManager::StartDrive() {
  if (ads()) ads()->ShowBanner_Bottom();
}

void UIManager::WatchVideoPanel() {
  buttonSound();
  if (!WatchvideoPanel) return;
  WatchvideoPanel->setActive(true);
  if (Object* body = WatchvideoPanel->child(0)) tween::punchScale(body->transform(), {1.5f, 1.5f, 0.0f}, 1.0f);
}

void UIManager::WatchVideoPanelOff() {
  buttonSound();
  setShown(WatchvideoPanel, false);
}

// Offline, only a message appears and the panel closes; the stored flags stay as they were.
void UIManager::RewardedVideo() {
  if (!engine().app().online()) {
    Toast::show("No Internet");
    setShown(WatchvideoPanel, false);
    return;
  }
  PrefStore& prefs = engine().prefs();
  // These flags are written before FreeCash(), so whatever it sets off reads the new values.
  // RestartFun() sets GamePlayReward to 1 again.
  prefs.setInt(keys::DoubleDailyReward, 0);
  prefs.setInt(keys::Earn1000, 0);
  prefs.setInt(keys::GamePlayReward, 0);
  setShown(WatchvideoPanel, false);
  if (ads()) ads()->FreeCash();
}

// Shows the failure panel over a nearly frozen game. gameOver is not touched, so this call alone
// does not lead to the results scene.
void UIManager::FailedFunction() {
  buttonSound();
  if (gameFailed) {
    // The panel waits off screen for a hurdle's slide; shown where it waits, the player would
    // face a frozen game with no visible way out, so it comes to the centre.
    gameFailed->object().setActive(true);
    gameFailed->anchoredPosition = {0.0f, 0.0f};
  }
  setTimeScale(0.001f);
}
