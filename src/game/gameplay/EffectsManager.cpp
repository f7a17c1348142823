/*
 * Moves a particle effect to a world position and restarts it, with its sound if it has one. The
 * shared pointer is set in start(), not awake(), so Instance() can be null before then and after
 * the holder is destroyed.
 */
#include "game/gameplay/EffectsManager.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/operations.h"
#include "platform/render/particle_system.h"

using namespace sp;

namespace {
SP_OPERATIONS(EffectsManager, PlayEffect);
}

void EffectsManager::awake() { effectSource = getComponent<AudioSource>(); }

void EffectsManager::start() {
  _instanc = this;
  if (effectClips.empty()) effectClips.resize(effects.size());
  for (ParticleSystem* p : effects)
    if (p) p->stop();
}

void EffectsManager::onDestroy() {
  // An instance that has already been replaced must not clear its successor's pointer.
  if (_instanc == this) _instanc = nullptr;
}

void EffectsManager::PlayEffect(int index, float pos_x, float pos_y, float pos_z) {
  if (index < 0 || index >= static_cast<int>(effects.size()) || !effects[index]) {
    Log::warning("EffectsManager: no effect " + std::to_string(index));
    return;
  }
  ParticleSystem& effect = *effects[index];
  effect.transform().setPosition({pos_x, pos_y, pos_z});
  // Each index has one particle system, so a repeated call moves and restarts it instead of adding
  // a second burst.
  if (effect.isPlaying()) effect.stop();
  effect.play();
  if (index < static_cast<int>(effectClips.size()) && effectClips[index] && effectSource) {
    effectSource->clip = effectClips[index];
    effectSource->play();
  }
}
