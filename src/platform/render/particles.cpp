/*
 * Emits particles in bursts and at a steady rate, moves them, and turns the survivors into
 * sprites. Both kinds of emission go through emit(), which enforces the particle limit. The random
 * choices share one generator, so the same seed, settings and sequence of calls repeat the same
 * effect.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

namespace sp {

ParticleEmitter::ParticleEmitter(ParticleSettings settings, uint32_t seed)
    : settings_(settings), rng_(seed == 0 ? 1 : seed) {}

void ParticleEmitter::play() {
  emitting_ = true;
  elapsed_ = 0.0f;
  rateCarry_ = 0.0f;
  emit(settings_.burst);
}

void ParticleEmitter::stop() { emitting_ = false; }

bool ParticleEmitter::isPlaying() const { return emitting_ || !particles_.empty(); }

void ParticleEmitter::clear() {
  particles_.clear();
  emitting_ = false;
}

float ParticleEmitter::uniform(float lo, float hi) {
  // An empty or reversed range gives lo without using a random number, so equal minimum and
  // maximum settings mean a constant.
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

Vec3 ParticleEmitter::randomDirection() {
  // Uniform over the spherical cap of the cone around settings_.direction.
  const float spread = glm::radians(std::clamp(settings_.spreadDegrees, 0.0f, 180.0f));
  const float cosMin = std::cos(spread);
  // Area on a sphere grows evenly with height along the axis, so a uniform z spreads directions
  // evenly. A 60 degree spread draws z from 0.5 to 1.
  const float z = uniform(cosMin, 1.0f);
  const float phi = uniform(0.0f, 6.2831853f);
  const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
  const Vec3 local{s * std::cos(phi), s * std::sin(phi), z};
  Vec3 axis = glm::length(settings_.direction) > 1e-6f ? glm::normalize(settings_.direction) : kUp;
  const Quat toAxis = glm::rotation(kForward, axis);
  return toAxis * local;
}

void ParticleEmitter::emit(int count) {
  // Room is negative if the limit was lowered below the live count; the loop then does nothing.
  // Particles over the limit are dropped, not queued.
  const int room = settings_.maxParticles - int(particles_.size());
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    Vec3 start = position_;
    // The cube root offsets volume growing with the cube of distance, which would otherwise crowd
    // starts near the centre: a draw of 0.125 lands at half the radius.
    if (settings_.shapeRadius > 0.0f)
      start += randomDirection() * (settings_.shapeRadius * std::cbrt(uniform(0.0f, 1.0f)));
    const Vec3 velocity = randomDirection() * uniform(settings_.speedMin, settings_.speedMax);
    const float lifetime = uniform(settings_.lifetimeMin, settings_.lifetimeMax);
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    if (!settings_.tints.empty())
      tint = settings_.tints[std::uniform_int_distribution<size_t>(0, settings_.tints.size() - 1)(rng_)];
    particles_.push_back({start, velocity, 0.0f, lifetime, tint});
  }
}

void ParticleEmitter::update(float dt) {
  if (dt <= 0.0f) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += settings_.gravity * dt;
    // The clamp makes a long step stop the particle rather than reverse it: drag 3 over 0.5 s
    // would give a factor of -0.5.
    p.velocity *= std::max(0.0f, 1.0f - settings_.drag * dt);
    p.position += p.velocity * dt;
  }
  // Removing the dead before emitting frees their room under the limit.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  elapsed_ += dt;
  if (!settings_.looping && elapsed_ >= settings_.duration) {
    emitting_ = false;
    return;
  }
  if (settings_.looping && settings_.duration > 0.0f && elapsed_ >= settings_.duration) {
    // The overshoot carries into the next cycle. A long step from 0.9 to 2.3 with duration 1
    // leaves 0.3 and emits one burst, not two.
    elapsed_ = std::fmod(elapsed_, settings_.duration);
    emit(settings_.burst);
  }
  // The fraction is carried between steps, or low rates would emit nothing: 20 per second at 0.016
  // s adds 0.32, so the fourth step reaches 1.28, emits one and keeps 0.28.
  rateCarry_ += settings_.rate * dt;
  const int n = int(rateCarry_);
  rateCarry_ -= float(n);
  emit(n);
}

void ParticleEmitter::appendSprites(std::vector<ParticleSprite>& out) const {
  for (const auto& p : particles_) {
    // A new particle with zero lifetime can be drawn before the next update removes it; it takes
    // the end look instead of dividing by zero.
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    const Color& a = settings_.colorStart;
    const Color& b = settings_.colorEnd;
    const Color& k = p.tint;
    const Color c{(a.r + (b.r - a.r) * t) * k.r, (a.g + (b.g - a.g) * t) * k.g, (a.b + (b.b - a.b) * t) * k.b,
                  (a.a + (b.a - a.a) * t) * k.a};
    out.push_back({p.position, settings_.sizeStart + (settings_.sizeEnd - settings_.sizeStart) * t, c});
  }
}

}  // namespace sp
