/*
 * Small helpers that the screens call with their own objects, which may be null. They reach the
 * loading manager, the ad loader and the preferences through the shared instances, so callers pass
 * just the panel, sound or scene concerned.
 */
#include "flow/menu_support.h"

#include <string>

#include "ads/AdsLoader.h"
#include "flow/LoadingManager.h"
#include "flow/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/toast.h"

namespace menu {

void setActive(sp::Object* o, bool active) {
  if (o) o->setActive(active);
}

void punchOpen(sp::Object* panel) {
  // A null panel or a missing first child ends the call here, before the transform is touched.
  sp::Object* card = panel ? panel->child(0) : nullptr;
  if (!card) return;
  sp::tween::punchScale(card->transform(), {1.5f, 1.5f, 0.0f}, 1.0f);
}

void applyMusic(sp::AudioSource* click, int music) {
  if (!click) return;
  // Despite its name, a nonzero value switches the click object off.
  if (music != 0) {
    click->object().setActive(false);
    return;
  }
  click->object().setActive(true);
  sp::Log::info("Music :" + std::to_string(music));
}

void playClick(sp::AudioSource* click) {
  if (click) click->play();
}

void loadThroughLoadingScreen(sp::Object* loadingPanel, const std::string& scene) {
  setActive(loadingPanel, true);
  // Without a loading manager the panel is still shown, but no load begins.
  if (LoadingManager* lm = LoadingManager::instance) lm->LoadLevel(scene);
}

void requestFreeCoins(sp::Object* offerPanel) {
  sp::Engine& e = sp::engine();
  if (e.app().online()) {
    // Cleared before the video is requested, so the flags are already in place when its reward is
    // worked out.
    e.prefs().setInt(keys::DoubleDailyReward, 0);
    e.prefs().setInt(keys::Earn1000, 0);
    e.prefs().setInt(keys::GamePlayReward, 0);
    setActive(offerPanel, false);
    if (AdsLoader::instance) AdsLoader::instance->FreeCash();
  } else {
    sp::Toast::show("No Internet");
    setActive(offerPanel, false);
  }
}

}  // namespace menu
