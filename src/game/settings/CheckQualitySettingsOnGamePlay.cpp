/*
 * Reads the stored sound, music, quality and graphics values and applies them to the scene, once
 * at start and again whenever CheckSettings() is called. It only reads the preferences, and an
 * object that is not set is skipped.
 */
#include "game/settings/CheckQualitySettingsOnGamePlay.h"

#include "game/common/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/post_process.h"

using namespace sp;

namespace {
SP_OPERATIONS(CheckQualitySettingsOnGamePlay, CheckSettings);
}

void CheckQualitySettingsOnGamePlay::start() { CheckSettings(); }

void CheckQualitySettingsOnGamePlay::CheckSettings() {
  PrefStore& prefs = engine().prefs();
  // 0 means on for both sound and music; every other value switches the source's object off.
  if (soundSource) soundSource->setActive(prefs.getInt(keys::Sound) == 0);
  if (musicSource) musicSource->setActive(prefs.getInt(keys::Music) == 0);

  const int quality = prefs.getInt(keys::Quality);
  if (Camera* cam = Camera::main())
    if (auto* post = cam->getComponent<PostProcess>()) {
      // A value outside 0 to 2 matches neither line and leaves the effect as it was.
      if (quality == 0) post->setEnabled(false);
      if (quality == 1 || quality == 2) post->setEnabled(true);
    }

  const int graphics = prefs.getInt(keys::Graphics);
  if (directionalLight) {
    if (graphics == 0) directionalLight->shadows = ShadowMode::Soft;
    if (graphics == 1) directionalLight->shadows = ShadowMode::None;
  }
}
