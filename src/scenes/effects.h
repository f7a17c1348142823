#pragma once
// Particle effects that scenes hand to components as templates, and the effect pool.
#include "platform/core/prefab.h"

namespace sp {
class Object;
}

namespace scenes {

// A burst of debris where a hurdle hits the vehicle; removes itself after a few seconds.
sp::Prefab crashBurst();
// Sparks at the start of a run; removes itself after a few seconds.
sp::Prefab startSparks();
// The EffectsManager's pool under parent, in EffectKind order: landing dust, scrape sparks,
// park confetti, tyre smoke, exhaust puffs and crash debris, all stopped until played.
void addEffectPool(sp::Object& parent);

}  // namespace scenes
