/*
 * Builds the effect pool in a bare scene and plays effects by index, checking where they appear,
 * that a second call moves one already playing, and that a bad index is only logged.
 */
#include "game/gameplay/EffectsManager.h"
#include "game/gameplay/VehicleEffects.h"
#include "platform/render/particle_system.h"
#include "scenes/effects.h"
#include "support/game_fixture.h"

namespace sp::test {
namespace {

TEST_F(GameTest, EffectPoolPlaysByIndexAndRestartsAPlayingEffectWhereAsked) {
  scene([](Scene& s) { scenes::addEffectPool(s.createObject("Manager")); });
  frames(1);
  EffectsManager* pool = EffectsManager::Instance();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->effects.size(), 6u);  // one per EffectKind
  for (ParticleSystem* p : pool->effects) EXPECT_FALSE(p->emitter().isEmitting());
  EXPECT_EQ(pool->effectClips.size(), 6u);  // made to match, all empty
  EXPECT_EQ(pool->effects[kEffectConfetti]->object().name(), "Confetti");
  EXPECT_EQ(pool->effects[kEffectTyreSmoke]->object().name(), "Tyre Smoke");

  pool->PlayEffect(1, 1.0f, 2.0f, 3.0f);
  ParticleSystem& sparks = *pool->effects[1];
  EXPECT_TRUE(sparks.isPlaying());
  EXPECT_EQ(sparks.transform().position(), Vec3(1.0f, 2.0f, 3.0f));
  // Three frames leave the effect part way through, so the next call meets one that is still
  // playing.
  frames(3);
  pool->PlayEffect(1, -4.0f, 0.0f, 9.0f);  // still playing: starts over at the new spot
  EXPECT_TRUE(sparks.emitter().isEmitting());
  EXPECT_EQ(sparks.transform().position(), Vec3(-4.0f, 0.0f, 9.0f));

  // Six effects take indexes 0 to 5, so 7 is out of range and must end in a log line.
  pool->PlayEffect(7, 0.0f, 0.0f, 0.0f);
  EXPECT_TRUE(Log::contains("EffectsManager: no effect 7"));
}

}  // namespace
}  // namespace sp::test
