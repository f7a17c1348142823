#include "scenes/effects.h"

#include "gameplay/EffectsManager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/particle_system.h"

using namespace sp;

namespace scenes {
namespace {

ParticleSettings burstSettings(Color start, Color end, int count, float speed, float spread) {
  ParticleSettings s;
  s.duration = 0.2f;
  s.burst = count;
  s.speedMin = speed * 0.4f;
  s.speedMax = speed;
  s.spreadDegrees = spread;
  s.lifetimeMin = 0.5f;
  s.lifetimeMax = 1.1f;
  s.colorStart = start;
  s.colorEnd = end;
  s.sizeStart = 0.25f;
  s.sizeEnd = 0.05f;
  return s;
}

Prefab oneShot(const char* name, ParticleSettings settings) {
  return Prefab{name, [settings](Object& root) {
                  auto& p = root.addComponent<ParticleSystem>();
                  p.settings = settings;
                  engine().destroy(root, 3.0f);
                }};
}

}  // namespace

Prefab crashBurst() {
  return oneShot("Crash Burst", burstSettings(Color::rgb(0xffb13b), Color{0.35f, 0.35f, 0.35f, 0.0f}, 60, 7.0f, 90.0f));
}

Prefab startSparks() {
  return oneShot("Start Sparks", burstSettings(Color::rgb(0xfff1a8), Color{1.0f, 0.5f, 0.1f, 0.0f}, 40, 5.0f, 35.0f));
}

void addEffectPool(Object& parent) {
  Object& pool = parent.createChild("Effects");
  pool.addComponent<AudioSource>().playOnAwake = false;
  auto& manager = pool.addComponent<EffectsManager>();
  const ParticleSettings kinds[] = {
      burstSettings(Color{0.8f, 0.75f, 0.65f, 0.8f}, Color{0.8f, 0.75f, 0.65f, 0.0f}, 30, 2.5f, 70.0f),
      burstSettings(Color::rgb(0xfff1a8), Color{1.0f, 0.4f, 0.1f, 0.0f}, 50, 6.0f, 40.0f),
      burstSettings(Color::rgb(0x4fc3ff), Color{1.0f, 0.3f, 0.8f, 0.0f}, 80, 8.0f, 30.0f),
  };
  const char* names[] = {"Dust", "Sparks", "Confetti"};
  for (int i = 0; i < 3; ++i) {
    auto& p = pool.createChild(names[i]).addComponent<ParticleSystem>();
    p.settings = kinds[i];
    p.playOnAwake = false;
    manager.effects.push_back(&p);
  }
}

}  // namespace scenes
