#pragma once
// A CPU particle system: bursts and a steady rate from a point or a sphere, with gravity,
// drag and colour/size over life. The renderer draws its sprites() as soft camera-facing discs.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/render_types.h"

namespace sp {

struct ParticleSettings {
  float duration = 1.0f;        // seconds of emission per play
  bool looping = false;
  float rate = 0.0f;            // particles per second while emitting
  int burst = 20;               // particles emitted at once when play() starts
  int maxParticles = 500;
  float lifetimeMin = 0.6f, lifetimeMax = 1.2f;
  float speedMin = 2.0f, speedMax = 5.0f;
  Vec3 direction = kUp;         // centre of the emission cone, world space
  float spreadDegrees = 45.0f;  // half-angle of the cone; 180 = every direction
  float shapeRadius = 0.0f;     // particles start anywhere inside this sphere
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  float drag = 0.0f;            // fraction of velocity lost per second
  float sizeStart = 0.2f, sizeEnd = 0.05f;
  Color colorStart{1.0f, 0.9f, 0.4f, 1.0f};
  Color colorEnd{1.0f, 0.3f, 0.1f, 0.0f};
  // Each particle takes one of these at random, multiplied into its colour over life
  // (confetti, debris); none = plain colour over life.
  std::vector<Color> tints;
};

class ParticleEmitter {
 public:
  explicit ParticleEmitter(ParticleSettings settings = {}, uint32_t seed = 1);

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  // Restarts emission (with the burst) at the emitter's position.
  void play();
  // Ends emission; particles already alive finish their lives.
  void stop();
  // Emitting, or particles still alive.
  bool isPlaying() const;
  bool isEmitting() const { return emitting_; }

  void setPosition(Vec3 position) { position_ = position; }
  void emit(int count);
  void update(float dt);
  void clear();

  size_t aliveCount() const { return particles_.size(); }
  // Appends the live particles.
  void appendSprites(std::vector<ParticleSprite>& out) const;

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
    Color tint;
  };
  float uniform(float lo, float hi);
  Vec3 randomDirection();

  ParticleSettings settings_;
  std::minstd_rand rng_;
  std::vector<Particle> particles_;
  Vec3 position_{0.0f};
  bool emitting_ = false;
  float elapsed_ = 0.0f;
  float rateCarry_ = 0.0f;
};

}  // namespace sp
