/*
 * Runs the main menu from three overlay flags and the stored preferences. Button operations and
 * the back key both write the flags, and handleBackKey reads them to decide what to close or open.
 * start chooses between the privacy notice and the entrance animation by the stored answer. update
 * reads the music setting and the earnings again each frame, so a change made elsewhere appears
 * without any notification.
 */
#include "game/flow/MainMenuScript.h"

#include "game/ads/AdsLoader.h"
#include "game/ads/free_coins.h"
#include "game/common/menu_support.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "game/flow/MainMenuAnimationHolder.h"
#include "game/flow/loading_screen.h"
#include "game/services/RateUs.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"
#include "platform/ui/toast.h"
#include "platform/ui/widgets.h"

using namespace sp;

namespace {
SP_OPERATIONS(MainMenuScript, Play, SettignsPanelTrue, SettignsPanelFalse, ExitFun, NoQuit, YesExit,
              PrivacyPolicyShowPanel, PrivacyPolicyHidePanel, PrivacyPolicy, MoreApps, RateUsFunc,
              WatchVideoPanel, WatchVideoPanelOff, RewardedVideo, DoubleReward);
}  // namespace

void MainMenuScript::start() {
  PrefStore& prefs = engine().prefs();
  // The time scale is shared with gameplay, which slows it, so the menu sets normal speed for
  // itself.
  engine().time().timeScale = 1.0f;
  menu::applyMusic(MusicButton, prefs.getInt(keys::Music, 0));
  isSettingsPanel = false;
  isExit = false;
  menu::setActive(privacyPolicyPanel, PPrivacy);
  // 0 puts the notice up and holds the entrance back until PrivacyPolicyHidePanel stores 1. A
  // value other than 0 or 1 leaves the panel as PPrivacy set it.
  const int privacy = prefs.getInt(keys::Privacy);
  if (privacy == 0) {
    menu::setActive(privacyPolicyPanel, true);
    isPrivacyPolicy = true;
  }
  if (privacy == 1) {
    enableEntranceAnimation();
    menu::setActive(privacyPolicyPanel, false);
    menu::setActive(HandImage, false);
  }
}

void MainMenuScript::update() {
  handleBackKey();
  PrefStore& prefs = engine().prefs();
  menu::applyMusic(MusicButton, prefs.getInt(keys::Music, 0));
  if (Earningtext) Earningtext->text = std::to_string(prefs.getInt(keys::TotalEarning));
}

// Closes the one open overlay, or opens the exit confirmation when none is; with two flagged at
// once it does nothing.
void MainMenuScript::handleBackKey() {
  if (!engine().input().backPressed()) return;
  // Each branch tests all three flags, so one key press acts on one overlay at most.
  if (isExit && !isSettingsPanel && !isPrivacyPolicy) {
    isExit = false;
    menu::setActive(exitPanel, false);
  } else if (!isExit && !isSettingsPanel && !isPrivacyPolicy) {
    isExit = true;
    menu::setActive(exitPanel, true);
    menu::punchOpen(exitPanel);
  } else if (isSettingsPanel && !isExit && !isPrivacyPolicy) {
    isSettingsPanel = false;
    menu::setActive(settingsPanel, false);
  } else if (isPrivacyPolicy && !isExit && !isSettingsPanel) {
    // Closing the notice by key stores no answer and starts no entrance, so a later start that
    // still reads 0 shows it again.
    isPrivacyPolicy = false;
    menu::setActive(privacyPolicyPanel, false);
  }
}

// Enabling the holder lets its own start run the entrance sequence. If the object or the component
// is absent, the menu simply comes up without it.
void MainMenuScript::enableEntranceAnimation() {
  if (!MainAnim) return;
  if (auto* anim = MainAnim->getComponent<MainMenuAnimationHolder>()) anim->setEnabled(true);
}

void MainMenuScript::Play() {
  // The ad is optional: with no loader instance the level selection is still loaded.
  if (AdsLoader::instance) AdsLoader::instance->ShowAdmob_Onnly();
  menu::playClick(MusicButton);
  menu::loadThroughLoadingScreen(Loading, sceneNames::LevelSelection);
}

void MainMenuScript::SettignsPanelTrue() {
  // The flag makes the back key close this panel instead of opening the exit confirmation.
  isSettingsPanel = true;
  menu::punchOpen(settingsPanel);
  menu::playClick(MusicButton);
}

void MainMenuScript::SettignsPanelFalse() {
  // Only the flag the back key goes by changes here, not the panel's visibility.
  isSettingsPanel = false;
  menu::playClick(MusicButton);
}

void MainMenuScript::ExitFun() {
  isExit = true;
  menu::punchOpen(exitPanel);
  menu::playClick(MusicButton);
}

void MainMenuScript::NoQuit() {
  isExit = false;
  menu::playClick(MusicButton);
}

void MainMenuScript::YesExit() { engine().app().quit(); }

void MainMenuScript::PrivacyPolicyShowPanel() {
  isPrivacyPolicy = true;
  menu::setActive(privacyPolicyPanel, true);
  menu::playClick(MusicButton);
}

void MainMenuScript::PrivacyPolicyHidePanel() {
  isPrivacyPolicy = false;
  // With 1 stored, the next start takes the entrance branch and keeps the notice hidden.
  engine().prefs().setInt(keys::Privacy, 1);
  enableEntranceAnimation();
  menu::playClick(MusicButton);
}

void MainMenuScript::PrivacyPolicy(std::string pp) {
  isPrivacyPolicy = false;
  engine().app().openURL(pp);
  menu::playClick(MusicButton);
}

void MainMenuScript::MoreApps(std::string moreApps) {
  engine().app().openURL(moreApps);
  menu::playClick(MusicButton);
}

void MainMenuScript::RateUsFunc() {
  if (RateUs::instance) RateUs::instance->OpenRateUs();
  menu::playClick(MusicButton);
}

void MainMenuScript::WatchVideoPanel() {
  menu::playClick(MusicButton);
  // The offer has no flag of its own, so handleBackKey takes no account of it.
  menu::setActive(WatchVideo, true);
  menu::punchOpen(WatchVideo);
}

void MainMenuScript::WatchVideoPanelOff() {
  menu::playClick(MusicButton);
  menu::setActive(WatchVideo, false);
}

void MainMenuScript::RewardedVideo() { menu::requestFreeCoins(WatchVideo); }

void MainMenuScript::DoubleReward() {
  // Tested before any preference is written, so a press while offline leaves the reward markers as
  // they were.
  if (!engine().app().online()) {
    Toast::show("No Internet");
    return;
  }
  PrefStore& prefs = engine().prefs();
  // One marker is set and the other two are cleared before the video is requested, so an earlier
  // offer's marker cannot still be on beside this one.
  prefs.setInt(keys::DoubleDailyReward, 1);
  prefs.setInt(keys::Earn1000, 0);
  prefs.setInt(keys::GamePlayReward, 0);
  if (AdsLoader::instance) AdsLoader::instance->FreeCash();
}
