// The tween model on its own: timing of legs and delays, loops, completion and cancellation.
#include "platform/tween/tweener.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/values.h"

namespace sp::tween {
namespace {

constexpr float kStep = 0.05f;

struct Value {
  float v = 0.0f;
  std::function<float()> get() {
    return [this] { return v; };
  }
  std::function<void(float)> set() {
    return [this](float x) { v = x; };
  }
};

void run(Tweener& e, float seconds, float scale = 1.0f) {
  for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) e.advance(kStep * scale, kStep);
}

TEST(Tween, PingPongPausesBeforeEveryLegAndRetracesTheWayBack) {
  Tweener e("test");
  Value x;
  to<float>(e, x.get(), x.set(), 10.0f, 1.0f).setDelay(0.5f).setPingPong().setEase(Ease::InQuad);
  // {elapsed seconds, expected value}
  const std::pair<float, float> checks[] = {
      {0.25f, 0.0f},          // first delay
      {1.0f, 2.5f},           // half way out: InQuad(0.5) = 0.25
      {1.5f, 10.0f},          // at the target
      {1.75f, 10.0f},         // delay before the way back
      {2.25f, 10.0f * 0.5625f},  // a quarter back: retraces InQuad(0.75)
      {3.0f, 0.0f},           // back at the start
      {3.25f, 0.0f},          // delay again
      {4.0f, 2.5f},
  };
  float now = 0.0f;
  for (auto [at, expected] : checks) {
    run(e, at - now);
    now = at;
    EXPECT_NEAR(x.v, expected, 1e-3f) << "at " << at;
  }
  EXPECT_EQ(e.count(), 1u);
}

TEST(Tween, StartValueIsReadWhenTheFirstLegStarts) {
  Tweener e("test");
  Value x;
  to<float>(e, x.get(), x.set(), 10.0f, 1.0f).setDelay(1.0f);
  run(e, 0.5f);
  x.v = 4.0f;  // changed during the delay: the tween starts from here
  run(e, 1.0f);
  EXPECT_NEAR(x.v, 7.0f, 1e-3f);
}

TEST(Tween, FinitePingPongEndsOnceAtTheStartEvenWhenAFrameSpansLegs) {
  Tweener e("test");
  Value x;
  int done = 0;
  to<float>(e, x.get(), x.set(), 10.0f, 0.3f).setPingPong(2).onComplete([&] { ++done; });
  e.advance(0.45f, 0.45f);  // past the turn in one frame
  EXPECT_NEAR(x.v, 5.0f, 1e-3f);
  e.advance(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(x.v, 0.0f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(e.count(), 0u);
}

TEST(Tween, ZeroLengthEndlessLoopAdvancesOneLegPerFrame) {
  Tweener e("test");
  Value x;
  to<float>(e, x.get(), x.set(), 1.0f, 0.0f).setPingPong();
  e.advance(kStep, kStep);
  EXPECT_FLOAT_EQ(x.v, 1.0f);
  e.advance(kStep, kStep);
  EXPECT_FLOAT_EQ(x.v, 0.0f);
}

TEST(Tween, LegsFarShorterThanAFrameStillLetTheFrameEnd) {
  Tweener e("test");
  Value x;
  to<float>(e, x.get(), x.set(), 1.0f, 1e-10f).setPingPong();  // subtracting it from a frame changes nothing
  e.advance(kStep, kStep);
  e.advance(kStep, kStep);
  EXPECT_EQ(e.count(), 1u);
}

TEST(Tween, ScaledTweensCrawlAtTimeScaleZeroPointZeroZeroOneWhileUnscaledOnesRun) {
  Tweener e("test");
  Value scaled, unscaled;
  to<float>(e, scaled.get(), scaled.set(), 1.0f, 1.0f);
  to<float>(e, unscaled.get(), unscaled.set(), 1.0f, 1.0f).setUnscaled();
  int called = 0;
  e.delayedCall(2.0f, [&] { ++called; }).setUnscaled();
  run(e, 2.0f, 0.001f);
  EXPECT_FLOAT_EQ(unscaled.v, 1.0f);
  EXPECT_NEAR(scaled.v, 0.002f, 1e-4f);
  EXPECT_EQ(called, 1);
}

TEST(Tween, KillAllWithCompletionFinishesEveryTweenOfThatEngineOnly) {
  Tweener pops("pops"), other("other");
  Value a, b, looping, elsewhere;
  std::vector<std::string> order;
  to<float>(pops, a.get(), a.set(), 2.0f, 1.0f).onComplete([&] {
    order.push_back("a");
    // A tween started by a completion keeps running.
    to<float>(pops, b.get(), b.set(), -1.0f, 1.0f);
  });
  to<float>(pops, looping.get(), looping.set(), 5.0f, 1.0f).setDelay(3.0f).setPingPong().onComplete([&] {
    order.push_back("loop");
  });
  to<float>(other, elsewhere.get(), elsewhere.set(), 1.0f, 1.0f);
  run(pops, 0.5f);
  run(other, 0.5f);

  EXPECT_EQ(pops.killAll(true), 2);
  EXPECT_FLOAT_EQ(a.v, 2.0f);
  EXPECT_FLOAT_EQ(looping.v, 5.0f);  // never started: it jumps to the end of its current leg
  EXPECT_EQ(order, (std::vector<std::string>{"a", "loop"}));
  EXPECT_EQ(pops.count(), 1u);
  EXPECT_EQ(other.count(), 1u);
  EXPECT_NEAR(elsewhere.v, 0.5f, 1e-3f);
}

TEST(Tween, CancelByIdOrNameStopsWhereItIsWithoutCompletion) {
  Tweener e("test");
  Value a, b, c;
  int done = 0;
  const int idA = to<float>(e, a.get(), a.set(), 1.0f, 1.0f).onComplete([&] { ++done; }).id();
  to<float>(e, b.get(), b.set(), 1.0f, 1.0f).setName("fade").onComplete([&] { ++done; });
  const int idC = to<float>(e, c.get(), c.set(), 1.0f, 1.0f).id();
  EXPECT_NE(idA, idC);
  run(e, 0.5f);
  EXPECT_TRUE(e.cancel(idA));
  EXPECT_EQ(e.cancel("fade"), 1);
  EXPECT_FALSE(e.cancel(idA));  // already gone
  EXPECT_EQ(e.cancel(""), 0);   // unnamed tweens are not found by the empty name
  run(e, 1.0f);
  EXPECT_NEAR(a.v, 0.5f, 1e-3f);
  EXPECT_NEAR(b.v, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(c.v, 1.0f);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(e.isTweening(idC));
}

TEST(Tween, CompletionThatCancelsItsSuccessorIsSafe) {
  // The breathing-button pattern: each step's completion starts the next one.
  Tweener e("test");
  Value s;
  s.v = 1.0f;
  int steps = 0, lastId = 0;
  std::function<void()> step = [&] {
    ++steps;
    lastId = to<float>(e, s.get(), s.set(), s.v * (steps % 2 ? 0.98f : 1.0f / 0.98f), 0.2f)
                 .onComplete(step)
                 .id();
  };
  step();
  run(e, 2.0f);
  EXPECT_GE(steps, 9);
  EXPECT_TRUE(e.cancel(lastId));
  EXPECT_EQ(e.count(), 0u);
  EXPECT_NEAR(s.v, 1.0f, 0.021f);
}

TEST(Tween, PunchOvershootsByTheAmountAndReturnsToTheStart) {
  Tweener e("test");
  Vec3 scale{1.0f};
  punch(e, [&] { return scale; }, [&](Vec3 v) { scale = v; }, {1.5f, 1.5f, 0.0f}, 1.0f);
  float peak = 0.0f, trough = 10.0f;
  for (int i = 0; i < 60; ++i) {
    e.advance(1.0f / 60.0f, 1.0f / 60.0f);
    peak = std::max(peak, scale.x);
    trough = std::min(trough, scale.x);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
  }
  e.advance(0.1f, 0.1f);
  EXPECT_GT(peak, 2.3f);
  EXPECT_LT(trough, 0.5f);  // springs past the start too
  EXPECT_EQ(scale, Vec3(1.0f));
  EXPECT_EQ(e.count(), 0u);
}

TEST(Tween, HandleOfAnEndedTweenIsInert) {
  Tweener e("test");
  Value x;
  Handle h = to<float>(e, x.get(), x.set(), 1.0f, 0.1f);
  run(e, 0.2f);
  EXPECT_FALSE(h.alive());
  h.setDelay(5.0f).onComplete([] { FAIL(); });
  EXPECT_GT(h.id(), 0);
  EXPECT_FALSE(Handle().alive());
}

}  // namespace
}  // namespace sp::tween
