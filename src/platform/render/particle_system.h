#pragma once
// A particle effect at its object's position. Particles live in world space: moving the object
// moves where new ones start, not the ones already flying. Simulated on scaled time by the
// ParticleSimulation system (or the render system when there is none), so slow motion and
// pause slow them too.
#include <vector>

#include "platform/core/component.h"
#include "platform/render/particles.h"

namespace sp {

class ParticleSystem : public Component {
  SP_COMPONENT(ParticleSystem)
 public:
  // Read at each play().
  ParticleSettings settings;
  bool playOnAwake = true;
  uint32_t seed = 1;

  void play();
  void stop();
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitter_.isPlaying(); }
  void clear() { emitter_.clear(); }

  const ParticleEmitter& emitter() const { return emitter_; }
  // One simulation step, once a frame.
  void simulate(float dt);
  // The current engine's live ones: enabled, on active objects of loaded scenes.
  static const std::vector<ParticleSystem*>& live();

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  ParticleEmitter emitter_;
  bool seeded_ = false;
  static std::vector<ParticleSystem*>& liveList();
};

}  // namespace sp
