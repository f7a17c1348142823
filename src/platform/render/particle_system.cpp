/*
 * Ties a ParticleEmitter to an object: enabling lists it for simulation, and each step first moves
 * the emitter to the object.
 */
#include "platform/render/particle_system.h"

#include "platform/core/object.h"

namespace sp {

void ParticleSystem::awake() {
  if (playOnAwake) play();
}

void ParticleSystem::onEnable() { live_.push_back(this); }

void ParticleSystem::onDisable() { std::erase(live_, this); }

void ParticleSystem::play() {
  // Built once, so a replay continues the random sequence and later changes to seed have no
  // effect.
  if (!seeded_) {
    emitter_ = ParticleEmitter(settings, seed);
    seeded_ = true;
  }
  emitter_.settings() = settings;
  // Must come before play(), which emits the burst at once from this position.
  emitter_.setPosition(transform().position());
  emitter_.play();
}

void ParticleSystem::stop() { emitter_.stop(); }

void ParticleSystem::simulate(float dt) {
  emitter_.setPosition(transform().position());
  emitter_.update(dt);
}

}  // namespace sp
