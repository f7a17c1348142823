/*
 * Drives a particle emitter by hand with fixed time steps. Calling play() starts it, update() ages
 * and emits particles, and appendSprites() hands out what is alive. Emitting and playing are
 * separate states: an emitter still plays while earlier particles live on.
 */
#include "platform/render/particles.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

TEST(Particles, BurstLivesItsLifetimeThenStopsPlaying) {
  ParticleSettings s;
  s.burst = 30;
  s.lifetimeMin = s.lifetimeMax = 0.5f;
  s.duration = 0.2f;
  ParticleEmitter e(s);
  EXPECT_FALSE(e.isPlaying());
  e.play();
  EXPECT_TRUE(e.isPlaying());
  // The burst comes out in play() itself, before any update.
  EXPECT_EQ(e.aliveCount(), 30u);
  for (int i = 0; i < 20; ++i) e.update(1.0f / 60);  // 0.33 s: emission over, particles alive
  EXPECT_FALSE(e.isEmitting());
  EXPECT_TRUE(e.isPlaying());
  // 32 steps in all make 0.53 s, just past the 0.5 s lifetime.
  for (int i = 0; i < 12; ++i) e.update(1.0f / 60);
  EXPECT_EQ(e.aliveCount(), 0u);
  EXPECT_FALSE(e.isPlaying());
}

TEST(Particles, RateEmitsUntilStoppedAndRespectsTheCap) {
  ParticleSettings s;
  s.burst = 0;
  s.rate = 60;
  s.looping = true;
  // No particle dies during the test, so the alive count equals the number emitted: 30 after half
  // a second, then 50 where 90 would be due without the cap.
  s.lifetimeMin = s.lifetimeMax = 100;
  s.maxParticles = 50;
  ParticleEmitter e(s);
  e.play();
  for (int i = 0; i < 30; ++i) e.update(1.0f / 60);
  EXPECT_EQ(e.aliveCount(), 30u);
  for (int i = 0; i < 60; ++i) e.update(1.0f / 60);
  EXPECT_EQ(e.aliveCount(), 50u);
  e.stop();
  EXPECT_FALSE(e.isEmitting());
  EXPECT_TRUE(e.isPlaying());  // what was emitted finishes its life
  e.clear();
  EXPECT_FALSE(e.isPlaying());
}

TEST(Particles, MoveInTheConeFallAndFade) {
  ParticleSettings s;
  s.burst = 100;
  s.direction = kUp;
  s.spreadDegrees = 20;
  s.lifetimeMin = s.lifetimeMax = 2;
  s.gravity = Vec3(0.0f);
  ParticleEmitter e(s, 42);
  e.setPosition({5, 0, 0});
  e.play();
  e.update(0.1f);
  std::vector<ParticleSprite> sprites;
  e.appendSprites(sprites);
  ASSERT_EQ(sprites.size(), 100u);
  for (const auto& p : sprites) {
    const Vec3 d = p.position - Vec3(5, 0, 0);
    EXPECT_GT(d.y, 0.0f);
    EXPECT_GT(d.y, 2.0f * std::hypot(d.x, d.z));  // within ~27° of up
    EXPECT_LT(p.color.a, s.colorStart.a);
  }
  e.settings().gravity = {0, -9.81f, 0};
  // With the first step this makes 1.9 s, short of the 2 s lifetime, so there are still sprites to
  // look at.
  for (int i = 0; i < 18; ++i) e.update(0.1f);
  // appendSprites() adds to the list, so old sprites would otherwise stay in front.
  sprites.clear();
  e.appendSprites(sprites);
  EXPECT_LT(sprites.front().position.y, 0.0f);  // gravity won by now
}

TEST(Particles, SameSeedSameRun) {
  ParticleEmitter a({}, 9), b({}, 9);
  a.play();
  b.play();
  a.update(0.3f);
  b.update(0.3f);
  std::vector<ParticleSprite> sa, sb;
  a.appendSprites(sa);
  b.appendSprites(sb);
  ASSERT_EQ(sa.size(), sb.size());
  for (size_t i = 0; i < sa.size(); ++i) EXPECT_EQ(sa[i].position, sb[i].position);
}

}  // namespace
}  // namespace sp
