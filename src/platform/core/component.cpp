/*
 * Hands a component's routines and delayed calls to the current engine's scheduler, with the
 * component as the owner they are later stopped or cancelled by. Changes of enabled_ become
 * onEnable and onDisable through setLive, which the engine also calls when it creates or tears
 * down a component. object_ is dereferenced unchecked, so it must be set first.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace sp {

Transform& Component::transform() const { return object_->transform(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before awake(), or on an inactive object, only the flag changes; Engine::createAndStart reads
  // it after awake().
  if (awoken_ && !destroyed_ && object_->activeInHierarchy() && object_->scene() && object_->scene()->loaded())
    setLive(enabled);
}

void Component::setLive(bool live) {
  if (live_ == live) return;
  // Stored before the hook runs, so a hook that calls setEnabled() compares against the new state.
  live_ = live;
  if (live)
    onEnable();
  else
    onDisable();
}

void Component::startRoutine(std::string name, Routine routine) {
  // A routine cannot start on an inactive object, as in any engine of this kind.
  if (!object_->activeInHierarchy() || destroyed_) return;
  Engine::current().scheduler().start(this, std::move(name), std::move(routine));
}

void Component::stopRoutine(std::string_view name) { Engine::current().scheduler().stop(this, name); }

void Component::invoke(std::string name, float delay, std::function<void()> fn) {
  // The -1.0 fills the period slot that invokeRepeating uses; this call does not repeat.
  Engine::current().scheduler().invoke(this, std::move(name), delay, -1.0, false, std::move(fn));
}

void Component::invokeUnscaled(std::string name, float delay, std::function<void()> fn) {
  Engine::current().scheduler().invoke(this, std::move(name), delay, -1.0, true, std::move(fn));
}

void Component::invokeRepeating(std::string name, float delay, float period, std::function<void()> fn) {
  Engine::current().scheduler().invoke(this, std::move(name), delay, period, false, std::move(fn));
}

void Component::cancelInvoke(std::string_view name) { Engine::current().scheduler().cancelInvoke(this, name); }
void Component::cancelInvoke() { Engine::current().scheduler().cancelAllInvokes(this); }
bool Component::isInvoking(std::string_view name) const {
  return Engine::current().scheduler().isInvoking(this, name);
}

}  // namespace sp
