#pragma once
// Moves every live particle effect on scaled time once a frame (frame step 7), whether or not a
// renderer draws every frame: a screenshot taken now and then shows particles where they have
// flown to. It walks only the live effects, so a run with none pays nothing.
#include "platform/core/system.h"

namespace sp {

class ParticleSimulation : public System {
 public:
  void advance(Engine& engine) override { step(engine); }
  static void step(Engine& engine);
};

}  // namespace sp
