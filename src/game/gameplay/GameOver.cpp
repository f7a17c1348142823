#include "game/gameplay/GameOver.h"

#include <algorithm>
#include <limits>

#include "game/ads/AdsLoader.h"
#include "game/common/menu_support.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "game/flow/BubbleFast.h"
#include "game/flow/loading_screen.h"
#include "game/services/RateUs.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"
#include "platform/sdk/prizes.h"
#include "platform/ui/widgets.h"

using namespace sp;

namespace {
SP_OPERATIONS(GameOver, NextBtnFun, RestartBtnFun, HomeBtnFun, RateUsNow, RateLater, AfterRateEffect);

void setPulse(Object* button, bool on) {
  if (!button) return;
  if (auto* pulse = button->getComponent<BubbleFast>()) pulse->setEnabled(on);
}
}  // namespace

void GameOver::awake() {
  claimInstance();
  if (AdsLoader::instance) AdsLoader::instance->HideBanner();
  PrefStore& prefs = engine().prefs();
  if (source) source->mute = prefs.getInt(keys::Sound, 0) != 0;
  AudioListener::setVolume(prefs.getInt(keys::Music, 0) != 0 ? 0.0f : 1.0f);
}

void GameOver::onDestroy() {
  if (RateUs::instance) RateUs::instance->afterRated = nullptr;
  releaseInstance();
}

void GameOver::start() {
  engine().app().sleepTimeout = Application::kNeverSleep;
  if (RateUs::instance) RateUs::instance->afterRated = [this] { AfterRateEffect(); };
  // A pause in the last two (unscaled) seconds of a run would carry the paused time scale into
  // this screen and freeze its animations; the results always run at normal speed.
  engine().time().timeScale = 1.0f;
  PrefStore& prefs = engine().prefs();
  const std::string outcome = prefs.getString(keys::GameOver);
  if (outcome == "LevelComplete") {
    // Below 1 counts as 1, as level selection treats it; the count stops at the int limit.
    const int unlocked = std::max(1, prefs.getInt(keys::UnlockedLevel));
    if (unlocked == prefs.getInt(keys::Level) && unlocked < std::numeric_limits<int32_t>::max())
      prefs.setInt(keys::UnlockedLevel, unlocked + 1);
    menu::setActive(levelComplete, true);
    const bool last = prefs.getInt(keys::Level) > 14;
    setPulse(nextButton, !last);
    if (nextButton)
      if (auto* b = nextButton->getComponent<Button>()) b->interactable = !last;
    menu::setActive(Stars, true);
    startRoutine("ratePrompt", ratePrompt());
  }
  if (outcome == "Crash") {
    menu::setActive(crash, true);
    setPulse(restart, true);
  }
  addToKey(prefs, keys::TotalEarning, prefs.getInt(keys::Earning));
  // The run's coins and unlock are saved now: a kill on this screen must not lose them.
  engine().flushPrefs();
}

// As HOME on either panel does; an open dialog takes the key first (BackCloses).
void GameOver::update() {
  if (engine().input().backPressed()) HomeBtnFun();
}

bool GameOver::ratePromptLevel(int level) { return level > 0 && level <= 18 && level % 3 == 0; }

Routine GameOver::ratePrompt() {
  co_await WaitForSecondsRealtime{2.0f};
  PrefStore& prefs = engine().prefs();
  const int status = prefs.getInt(keys::RateStatus);
  const bool ask = status == 0 || (status == 1 && ratePromptLevel(prefs.getInt(keys::Level)));
  if (!ask) co_return;
  // The rate-us dialog decides for itself whether it really opens.
  if (RateUs::instance) RateUs::instance->OpenRateUs();
}

void GameOver::gatedLoad(const char* scene) { menu::loadThroughLoadingScreen(loading, scene); }

void GameOver::NextBtnFun() {
  if (AdsLoader::instance) AdsLoader::instance->ShowAdmob_Onnly();
  gatedLoad(sceneNames::LevelSelection);
}

void GameOver::RestartBtnFun() {
  if (AdsLoader::instance) AdsLoader::instance->GameOver_RestartAds();
  gatedLoad(sceneNames::GamePlay);
}

void GameOver::HomeBtnFun() {
  if (AdsLoader::instance) AdsLoader::instance->GameOver_HomeAds();
  gatedLoad(sceneNames::MainMenu);
}

void GameOver::RateUsNow() { engine().prefs().setInt(keys::RateStatus, 1); }
void GameOver::RateLater() { engine().prefs().setInt(keys::RateStatus, 0); }
void GameOver::AfterRateEffect() {}
