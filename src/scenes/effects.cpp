/*
 * Describes particle effects as settings and packages them in two ways. The one-shot prefabs build
 * a fresh object per use, which schedules its own removal, while addEffectPool creates one lasting
 * particle system per effect kind and files it in the EffectsManager under that kind's index. Two
 * helpers hold the shared numbers, and the individual effects override what differs, so a change
 * in a helper reaches every effect that does not set the field itself.
 */
#include "scenes/effects.h"

#include "game/gameplay/EffectsManager.h"
#include "game/gameplay/VehicleEffects.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/particle_system.h"

using namespace sp;

namespace scenes {
namespace {

// Speeds spread from 0.4 of the given value up to the value itself: 7 gives 2.8 to 7. The
// lifetimes and sizes are defaults that many callers replace.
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

// Soft puffs that swell, slow down and rise a little as they thin out.
ParticleSettings puffSettings(Color color, int count, float speed, float sizeStart, float sizeEnd, float life) {
  // The end colour is the start colour with zero alpha, so a puff fades without changing its hue.
  ParticleSettings s = burstSettings(color, Color{color.r, color.g, color.b, 0.0f}, count, speed, 70.0f);
  // Wider ranges than a plain burst, derived from the arguments: the landing dust passes speed 4
  // and life 1.3, which gives speeds of 1.2 to 4 and lifetimes of 0.91 to 1.3 seconds.
  s.speedMin = speed * 0.3f;
  s.lifetimeMin = life * 0.7f;
  s.lifetimeMax = life;
  s.gravity = {0.0f, 0.5f, 0.0f};
  s.drag = 2.0f;
  s.sizeStart = sizeStart;
  s.sizeEnd = sizeEnd;
  s.shapeRadius = 0.15f;
  return s;
}

Prefab oneShot(const char* name, ParticleSettings settings) {
  // The settings are captured by value, since the prefab is used long after this call has ended.
  return Prefab{name, [settings](Object& root) {
                  auto& p = root.addComponent<ParticleSystem>();
                  p.settings = settings;
                  // The object goes after 3 seconds whether or not particles remain. The longest
                  // user, the crash burst, emits for 0.2 and lives up to 1.4 seconds, so it has
                  // finished; an effect with longer lifetimes would be cut off.
                  engine().destroy(root, 3.0f);
                }};
}

ParticleSettings landingDust() {
  ParticleSettings s = puffSettings(Color{0.78f, 0.72f, 0.62f, 0.75f}, 36, 4.0f, 0.45f, 1.6f, 1.3f);
  s.spreadDegrees = 85.0f;
  s.shapeRadius = 1.2f;
  // Replaces the upward pull of a puff, so this dust settles.
  s.gravity = {0.0f, -1.5f, 0.0f};
  return s;
}

ParticleSettings scrapeSparks() {
  ParticleSettings s = burstSettings(Color{1.0f, 0.95f, 0.6f, 1.0f}, Color{1.0f, 0.45f, 0.1f, 0.0f}, 16, 7.0f, 65.0f);
  s.lifetimeMin = 0.2f;
  s.lifetimeMax = 0.45f;
  s.sizeStart = 0.16f;
  s.sizeEnd = 0.05f;
  return s;
}

ParticleSettings parkConfetti() {
  // White from start to end, leaving the colour to the tints; only the alpha changes.
  ParticleSettings s = burstSettings(Color{1, 1, 1, 1}, Color{1, 1, 1, 0.0f}, 160, 7.5f, 50.0f);
  s.lifetimeMin = 1.8f;
  s.lifetimeMax = 3.0f;
  s.gravity = {0.0f, -5.0f, 0.0f};
  s.drag = 1.5f;
  s.sizeStart = 0.2f;
  s.sizeEnd = 0.16f;
  s.shapeRadius = 0.5f;
  // Room for two whole bursts of 160 at the same time, but not for a third.
  s.maxParticles = 400;
  s.tints = {Color::rgb(0xff4f7b), Color::rgb(0xffd23f), Color::rgb(0x3bceac), Color::rgb(0x4fc3ff),
             Color::rgb(0xb06bff), Color::rgb(0xff8c42)};
  return s;
}

ParticleSettings crashDebris() {
  ParticleSettings s = burstSettings(Color{1, 1, 1, 1}, Color{0.8f, 0.8f, 0.8f, 0.0f}, 36, 9.0f, 75.0f);
  s.lifetimeMin = 1.0f;
  s.lifetimeMax = 1.8f;
  s.sizeStart = 0.16f;
  s.sizeEnd = 0.1f;
  s.shapeRadius = 0.6f;
  s.tints = {Color::rgb(0x2b2b2b), Color::rgb(0x5a5a5a)};
  return s;
}

}  // namespace

Prefab crashBurst() {
  ParticleSettings s = burstSettings(Color::rgb(0xffb13b), Color{0.3f, 0.3f, 0.3f, 0.0f}, 70, 7.0f, 90.0f);
  s.sizeStart = 0.7f;
  s.sizeEnd = 1.8f;
  s.drag = 2.5f;
  s.gravity = {0.0f, 0.8f, 0.0f};
  s.lifetimeMax = 1.4f;
  s.shapeRadius = 0.8f;
  return oneShot("Crash Burst", s);
}

Prefab startSparks() {
  return oneShot("Start Sparks", burstSettings(Color::rgb(0xfff1a8), Color{1.0f, 0.5f, 0.1f, 0.0f}, 40, 5.0f, 35.0f));
}

void addEffectPool(Object& parent) {
  Object& pool = parent.createChild("Effects");
  pool.addComponent<AudioSource>().playOnAwake = false;
  auto& manager = pool.addComponent<EffectsManager>();
  struct Kind {
    EffectKind index;
    const char* name;
    ParticleSettings settings;
  };
  const Kind kinds[] = {
      {kEffectDust, "Dust", landingDust()},
      {kEffectSparks, "Sparks", scrapeSparks()},
      {kEffectConfetti, "Confetti", parkConfetti()},
      {kEffectTyreSmoke, "Tyre Smoke", puffSettings(Color{0.86f, 0.86f, 0.86f, 0.5f}, 2, 1.2f, 0.35f, 1.5f, 1.6f)},
      {kEffectExhaust, "Exhaust", puffSettings(Color{0.35f, 0.36f, 0.4f, 0.45f}, 2, 0.6f, 0.12f, 0.55f, 0.9f)},
      {kEffectDebris, "Debris", crashDebris()},
  };
  for (const Kind& k : kinds) {
    auto& p = pool.createChild(k.name).addComponent<ParticleSystem>();
    p.settings = k.settings;
    p.playOnAwake = false;
    // Grows the list to fit the index and fills gaps with null, so the table above may be in any
    // order. Index 3 on a list of two makes it four long, with entry 2 null until its own row
    // comes. Two rows with the same index would leave the later one in place.
    if (manager.effects.size() <= size_t(k.index)) manager.effects.resize(size_t(k.index) + 1, nullptr);
    manager.effects[size_t(k.index)] = &p;
  }
}

}  // namespace scenes
