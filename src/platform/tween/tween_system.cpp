/*
 * Feeds each frame's scaled and unscaled delta times to three independent tween registries and
 * drops, without completion, the tweens tied to an object, its components or a scene when that
 * goes away.
 */
#include "platform/tween/tween_system.h"

#include <stdexcept>

#include "platform/core/engine.h"

namespace sp {

TweenSystem::TweenSystem() : ui_("ui"), motion_("motion"), effects_("effects", tween::Ease::OutQuad) {}

TweenSystem& TweenSystem::of(Engine& engine) {
  if (auto* s = engine.system<TweenSystem>()) return *s;
  throw std::logic_error("no TweenSystem installed in the engine");
}

void TweenSystem::advance(Engine& engine) {
  const float scaled = engine.time().deltaTime;
  const float unscaled = engine.time().unscaledDeltaTime;
  ui_.advance(scaled, unscaled);
  motion_.advance(scaled, unscaled);
  effects_.advance(scaled, unscaled);
}

// A component can be an owner in its own right, as in delayedCall, so the object's address alone
// would miss its tweens.
void TweenSystem::objectDestroyed(Object& object) {
  forget(&object);
  for (const auto& c : object.components()) forget(c.get());
}

void TweenSystem::sceneUnloaded(Scene& scene) { forget(&scene); }

void TweenSystem::forget(const void* key) {
  ui_.forget(key);
  motion_.forget(key);
  effects_.forget(key);
}

}  // namespace sp
