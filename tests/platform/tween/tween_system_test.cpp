// Tweens inside the running engine: time bases, and tweens dying with their objects and scenes.
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include "platform/core/rect_transform.h"
#include "platform/tween/tweens.h"
#include "support/engine_fixture.h"

namespace sp {
namespace {

// An empty component that only serves as the owner handed to delayedCall, so a call can be tied to
// a component as well as to an object.
struct Marker : Component {
  SP_COMPONENT(Marker)
};

class TweenSystemTest : public test::EngineTest {
 protected:
  TweenSystemTest() {
    engine().addSystem(std::make_unique<TweenSystem>());
    scene([](Scene& s) { s.createObject("Thing").addComponent<Marker>(); });
  }
  // Looks the object up by name on each call and dereferences the result at once, so use it only
  // while a Thing exists in the running scene.
  Object& thing() { return *engine().findObject("Thing"); }
  TweenSystem& tweens() { return TweenSystem::of(engine()); }
};

TEST_F(TweenSystemTest, UnscaledTweensAndCallsKeepGoingInAPause) {
  // At this scale the one-second move of 10 units covers about 10 * 0.001 = 0.01 in the first
  // second, which is why 0.02 is the upper bound below.
  engine().time().timeScale = 0.001f;
  Object& other = engine().activeScene()->createObject("Other");
  tween::scaleTo(thing().transform(), 2.0f, 1.0f).setUnscaled();
  tween::moveLocalAxis(other.transform(), tween::Axis::X, 10.0f, 1.0f);
  bool fired = false;
  // The true selects unscaled time. The two waits add up to 2.1 s, past the 2 s delay, while
  // scaled time would have reached only about 0.002 s.
  tween::delayedCall(2.0f, [&] { fired = true; }, true, thing().getComponent<Marker>());
  seconds(1.0);
  EXPECT_EQ(thing().transform().localScale(), Vec3(2.0f));
  EXPECT_LT(other.transform().localPosition().x, 0.02f);
  seconds(1.1);
  EXPECT_TRUE(fired);
}

TEST_F(TweenSystemTest, TweenDiesWithItsObject) {
  bool completed = false;
  // Both tweens are still in progress at 0.3 s, one as an endless loop and one as a one-second
  // punch, so an empty engine after the destroy cannot come from tweens that ran out.
  tween::moveLocalAxis(thing().transform(), tween::Axis::Y, 5.0f, 1.0f).setPingPong().onComplete([&] {
    completed = true;
  });
  tween::punchScale(thing().transform(), {1.5f, 1.5f, 0.0f}, 1.0f);
  seconds(0.3);
  engine().destroy(thing());
  frames(1);
  EXPECT_EQ(tweens().motion().count(), 0u);
  seconds(1.0);  // nothing touches the freed transform
  EXPECT_FALSE(completed);
}

TEST_F(TweenSystemTest, StoppingAnObjectsTweensLeavesItWhereItIs) {
  Object& other = engine().activeScene()->createObject("Other");
  tween::moveLocalAxis(thing().transform(), tween::Axis::Z, 4.0f, 1.0f);
  tween::rotateLocalAxis(other.transform(), tween::Axis::Z, 90.0f, 1.0f);
  seconds(0.5);
  // The tween was started on the transform but is found through the object that holds it. The
  // result is the number stopped: 1, because the rotation belongs to another object.
  EXPECT_EQ(tweens().motion().killTarget(&thing()), 1);
  // Read after the kill, about half way to 4. A tween that was still alive would have moved it on
  // to 4 by the next check.
  const float z = thing().transform().localPosition().z;
  seconds(1.0);
  EXPECT_FLOAT_EQ(thing().transform().localPosition().z, z);
  EXPECT_NEAR(other.transform().localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TweenSystemTest, DelayedCallsNeverReachTheNextScene) {
  int owned = 0, unowned = 0, persistentOwned = 0;
  Object& keeper = engine().activeScene()->createObject("Keeper");
  engine().dontDestroyOnLoad(keeper);
  tween::delayedCall(1.0f, [&] { ++owned; }, true, thing().getComponent<Marker>());
  // An owner may be given as a component or as an object, and the cast says which kind this null
  // is.
  tween::delayedCall(1.0f, [&] { ++unowned; }, false, static_cast<const Object*>(nullptr));
  tween::delayedCall(1.0f, [&] { ++persistentOwned; }, true, &keeper);
  // The waits before and after the switch make 1.5 s, beyond the 1 s delay, so a call that
  // outlived its scene would have shown up in the counters.
  seconds(0.5);
  scene();  // the next run
  seconds(1.0);
  EXPECT_EQ(owned, 0);
  EXPECT_EQ(unowned, 0);
  EXPECT_EQ(persistentOwned, 1);
}

TEST_F(TweenSystemTest, TweenOfASurvivingObjectEndsWithTheSceneThatStartedIt) {
  Object& keeper = engine().activeScene()->createObject("Keeper");
  engine().dontDestroyOnLoad(keeper);
  bool sceneCallback = false;
  // With no owner set, the tween belongs to the scene it was started in, even though its target
  // outlives that scene. Naming the keeper as owner, as the next tween does, ties it to the keeper
  // instead.
  tween::moveLocalAxis(keeper.transform(), tween::Axis::X, 1.0f, 1.0f).onComplete([&] { sceneCallback = true; });
  tween::moveLocalAxis(keeper.transform(), tween::Axis::Y, 2.0f, 1.0f).setOwner(&keeper);  // meant to survive
  seconds(0.5);
  scene();
  seconds(1.0);
  EXPECT_FALSE(sceneCallback);
  EXPECT_FLOAT_EQ(keeper.transform().localPosition().y, 2.0f);
}

TEST_F(TweenSystemTest, AnchoredMoveAndRotationTakeTheShortWay) {
  auto& rect = thing().addComponent<RectTransform>();
  rect.anchoredPosition = {0.0f, -800.0f};
  tween::uiMoveAnchored(rect, {0.0f, 0.0f}, 0.45f).setEase(tween::Ease::OutElastic);
  thing().transform().setLocalEulerAngles({0.0f, 0.0f, 330.0f});
  // The short way is 60 degrees up, so half the time gives 330 + 30 = 360, read as 0. The long
  // way, 300 degrees down, would be at 180 by then.
  tween::rotateLocalAxis(thing().transform(), tween::Axis::Z, 30.0f, 1.0f);
  seconds(0.5);
  // The move lasted 0.45 s, so it is over. The comparison is exact because an elastic ease must
  // finish on the target itself, not on a last swing near it.
  EXPECT_EQ(rect.anchoredPosition, Vec2(0.0f, 0.0f));
  EXPECT_NEAR(thing().transform().localEulerAngles().z, 0.0f, 0.5f);  // 330 -> 360 -> 30
  seconds(0.6);
  EXPECT_NEAR(thing().transform().localEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(TweenSystemTest, PunchesInQuickSuccessionComeBackToTheRestingScale) {
  Transform& t = thing().transform();
  Object& other = engine().activeScene()->createObject("Other");
  tween::moveLocalAxis(t, tween::Axis::X, 5.0f, 2.0f);                        // not a punch: left alone
  tween::punchScale(other.transform(), {1.0f, 1.0f, 0.0f}, 2.0f);  // another object's punch too
  tween::punchScale(t, {1.5f, 1.5f, 0.0f}, 1.0f);
  frames(4);  // near the first peak
  EXPECT_GT(t.localScale().x, 2.0f);
  // Started while the scale is above 2. Had it taken that as its resting value, the panel would
  // stay enlarged; it has to return to the 1 from before the first punch.
  tween::punchScale(t, {1.5f, 1.5f, 0.0f}, 1.0f);  // the panel opened again
  // The move, the other object's punch and the new punch: the earlier punch on this transform was
  // replaced, not stacked.
  EXPECT_EQ(tweens().motion().count(), 3u);
  seconds(1.1);
  EXPECT_EQ(t.localScale(), Vec3(1.0f));
  EXPECT_EQ(tweens().motion().count(), 2u);
}

TEST_F(TweenSystemTest, AxisNames) {
  EXPECT_EQ(tween::axisFromName("x"), tween::Axis::X);
  EXPECT_EQ(tween::axisFromName("Z"), tween::Axis::Z);
  // An unknown name gives an empty optional instead of a default axis, so callers have to check
  // the result.
  EXPECT_EQ(tween::axisFromName("w"), std::nullopt);
}

}  // namespace
}  // namespace sp
