/*
 * Exercises coroutines and delayed calls on a component against a stepped engine clock. A Runner
 * records an event on either side of its waits, and each test starts routines, advances frames or
 * seconds, and compares the recorded list. The fixture creates the Runner on first use, and the
 * tests change the engine's time scale to separate scaled from unscaled waiting. The last test
 * covers the seeded random generator instead.
 */
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace sp {
namespace {

class Runner : public Component {
  SP_COMPONENT(Runner)
 public:
  std::vector<std::string> events;
  Routine waitScaled(float s) {
    co_await WaitForSeconds{s};
    events.push_back("scaled");
  }
  Routine waitUnscaled(float s) {
    co_await WaitForSecondsRealtime{s};
    events.push_back("unscaled");
  }
  Routine counter() {
    // The loop has no exit, so this routine ends only by being stopped from outside, which is what
    // the stopping tests rely on.
    for (int i = 0;; ++i) {
      events.push_back("tick" + std::to_string(i));
      co_await NextFrame{};
    }
  }
  Routine child() {
    co_await WaitForSeconds{0.1f};
    events.push_back("child");
  }
  Routine parent() {
    events.push_back("parent-begin");
    // The parent is suspended until the child has finished, so "child" must be recorded between
    // the two parent events.
    co_await child();
    events.push_back("parent-end");
  }
  Routine until(bool* flag) {
    // The lambda copies the pointer, not the flag, so the caller can change the flag later but
    // must keep it alive while the routine waits.
    co_await WaitUntil{[flag] { return *flag; }};
    events.push_back("until");
  }
};

class RoutineTest : public test::EngineTest {
 protected:
  Runner& runner() {
    // Built on the first call and reused after that; the frame that follows lets the new component
    // settle before a test uses it.
    if (!runner_) {
      scene([&](Scene& s) { runner_ = &s.createObject("R").addComponent<Runner>(); });
      frames(1);
    }
    return *runner_;
  }
  Runner* runner_ = nullptr;
};

TEST_F(RoutineTest, UnderATimeScaleOfOneThousandthScaledWaitsCrawlAndUnscaledOnesDoNot) {
  Runner& r = runner();
  engine().time().timeScale = 0.001f;
  r.startRoutine(r.waitScaled(0.5f));
  r.startRoutine(r.waitUnscaled(0.5f));
  // Still short of 0.5 s on either clock; the next 0.1 s takes the unscaled wait past its end,
  // while scaled time has moved by about 0.00055 s.
  seconds(0.45);
  EXPECT_TRUE(r.events.empty());
  seconds(0.1);
  EXPECT_EQ(r.events, std::vector<std::string>{"unscaled"});
  seconds(10);  // 0.01 s of scaled time
  EXPECT_EQ(r.events.size(), 1u);
  engine().time().timeScale = 1.0f;
  // About 0.49 s of the scaled wait is left once the scale is back to 1, so 0.6 s completes it.
  seconds(0.6);
  EXPECT_EQ(r.events, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitAndAWaitShorterThanAFrameLastsAFrame) {
  Runner& r = runner();
  r.startRoutine(r.counter());
  EXPECT_EQ(r.events, std::vector<std::string>{"tick0"});
  r.startRoutine(r.waitScaled(0.0001f));
  EXPECT_EQ(r.events.size(), 1u);
  // One frame resumes both routines in the order they were started: the counter first, then the
  // short wait.
  frames(1);
  EXPECT_EQ(r.events, (std::vector<std::string>{"tick0", "tick1", "scaled"}));
}

TEST_F(RoutineTest, StopsByNameWhenDeactivatedAndWhenDestroyed) {
  Runner& r = runner();
  r.startRoutine("count", r.counter());
  frames(2);
  r.stopRoutine("count");
  const size_t n = r.events.size();
  frames(3);
  EXPECT_EQ(r.events.size(), n);

  r.startRoutine(r.counter());
  r.object().setActive(false);
  r.object().setActive(true);
  // Counted after switching back on, so a routine that resumed with the object would push the size
  // past this value.
  const size_t m = r.events.size();
  frames(3);
  EXPECT_EQ(r.events.size(), m) << "deactivation stops routines for good";

  r.startRoutine(r.counter());
  // A count of one shows that the two earlier counters are really gone from the scheduler and not
  // merely silent.
  EXPECT_EQ(engine().scheduler().routineCount(&r), 1u);
  engine().destroy(r.object());
  frames(1);
  EXPECT_EQ(engine().scheduler().routineCount(&r), 0u);
}

TEST_F(RoutineTest, AwaitsAnotherRoutineAndAConditionChecked) {
  Runner& r = runner();
  bool flag = false;
  r.startRoutine(r.parent());
  r.startRoutine(r.until(&flag));
  // The child needs 0.1 s, so 0.2 s finishes both it and the parent, while the condition stays
  // false and adds nothing.
  seconds(0.2);
  EXPECT_EQ(r.events, (std::vector<std::string>{"parent-begin", "child", "parent-end"}));
  flag = true;
  frames(1);
  EXPECT_EQ(r.events.back(), "until");
}

TEST_F(RoutineTest, DelayedCallsRunOnScaledOrUnscaledTimeAndCancelByName) {
  Runner& r = runner();
  int once = 0, repeating = 0, unscaled = 0, cancelled = 0;
  r.invoke("once", 0.5f, [&] { ++once; });
  // The first number is the delay to the first call and the second the interval after it.
  r.invokeRepeating("rep", 0.1f, 0.25f, [&] { ++repeating; });
  r.invokeUnscaled("u", 0.5f, [&] { ++unscaled; });
  r.invoke("gone", 0.2f, [&] { ++cancelled; });
  EXPECT_TRUE(r.isInvoking("gone"));
  r.cancelInvoke("gone");
  EXPECT_FALSE(r.isInvoking("gone"));
  engine().time().timeScale = 0.001f;
  // One real second is only 0.001 s of scaled time, so just the unscaled call comes due.
  seconds(1.0);
  EXPECT_EQ(once, 0);
  EXPECT_EQ(repeating, 0);
  EXPECT_EQ(unscaled, 1);
  engine().time().timeScale = 1.0f;
  // The fifth repeat would come at 1.1 s, beyond the roughly 1.001 s of scaled time that has
  // passed.
  seconds(1.0);  // repeating at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeating, 4);
  EXPECT_EQ(cancelled, 0);
  // Delayed calls die with their component.
  engine().destroy(r.object());
  frames(1);
  seconds(1.0);
  EXPECT_EQ(repeating, 4);
}

TEST_F(RoutineTest, RandomRangeHasAnExclusiveUpperBoundAndRepeatsForASeed) {
  Random a(7), b(7);
  std::vector<int> seen(3, 0);
  // Two generators with one seed must agree on each draw, and 300 draws make it practically
  // certain that the top value, 2, turns up.
  for (int i = 0; i < 300; ++i) {
    const int v = a.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++seen[v];
    EXPECT_EQ(v, b.range(0, 3));
  }
  EXPECT_GT(seen[2], 0);
  // An empty range gives its lower bound.
  EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace
}  // namespace sp
