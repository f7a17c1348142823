/*
 * Advances the live particle effects by the frame's scaled delta time, walking a copy of the list
 * that enabling and disabling change.
 */
#include "platform/render/particle_simulation.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/render/particle_system.h"

namespace sp {

void ParticleSimulation::step(Engine& engine) {
  const float dt = engine.time().deltaTime;
  const std::vector<ParticleSystem*> live = ParticleSystem::live();  // an effect may end another
  for (ParticleSystem* p : live) p->simulate(dt);
}

}  // namespace sp
