/*
 * Enabling and disabling keep a per-engine list of effects, while play() and simulate() pass the
 * settings and the object's position on to the emitter.
 */
#include "platform/render/particle_system.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace sp {
namespace {
struct LiveParticles {
  std::vector<ParticleSystem*> all;
};
}  // namespace

std::vector<ParticleSystem*>& ParticleSystem::liveList() { return Engine::current().local<LiveParticles>().all; }

const std::vector<ParticleSystem*>& ParticleSystem::live() { return liveList(); }

void ParticleSystem::awake() {
  if (playOnAwake) play();
}

void ParticleSystem::onEnable() { liveList().push_back(this); }

void ParticleSystem::onDisable() { std::erase(liveList(), this); }

void ParticleSystem::play() {
  // The seed is read on the first play only; later plays keep the same emitter and just refresh
  // its settings.
  if (!seeded_) {
    emitter_ = ParticleEmitter(settings, seed);
    seeded_ = true;
  }
  emitter_.settings() = settings;
  emitter_.setPosition(transform().position());
  emitter_.play();
}

void ParticleSystem::stop() { emitter_.stop(); }

void ParticleSystem::simulate(float dt) {
  // Set before the update, so particles emitted in this step start where the object is now.
  emitter_.setPosition(transform().position());
  emitter_.update(dt);
}

}  // namespace sp
