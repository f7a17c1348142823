/*
 * Covers the moving obstacles: what a hit does to the run, how a zone sets a waiting hurdle going,
 * and how the motions swing back and forth. A hit halts the hurdle, spawns its effect and hides
 * the controls, then after two real seconds ends the run through the HUD as a crash. build() lays
 * out a course of two hurdles, a car and a start zone, and the tests call the collision and
 * trigger handlers directly, so no physics is needed. Time is then advanced to just before and
 * just after each deadline.
 */
#include "game/gameplay/HorizontalMovement.h"
#include "game/gameplay/HorizontalRotation.h"
#include "game/gameplay/HurdleDeath.h"
#include "game/gameplay/Hurdles.h"
#include "game/gameplay/VerticalMovement.h"
#include "hud_fixture.h"

namespace sp::test {
namespace {

class HurdleTest : public HudTest {
 protected:
  // Pointers into the scene that build() created last. A second build() overwrites them all, since
  // the objects they named go with the old scene.
  struct Course {
    Object* hurdleA = nullptr;
    Object* hurdleB = nullptr;
    Object* car = nullptr;
    Object* carCollider = nullptr;
    Hurdles* zone = nullptr;
  };
  Course course;

  // Builds the course inside the HUD scene. With startDisabled the movement components are
  // switched off, so the hurdles stand still until something enables them.
  UIManager& build(bool startDisabled = false) {
    return hudScene([this, startDisabled](Scene& s) {
      // Loops over the addresses of the two fields, so writing through h fills course.hurdleA and
      // then course.hurdleB. The same address decides the object's name.
      for (Object** h : {&course.hurdleA, &course.hurdleB}) {
        *h = &s.createObject(h == &course.hurdleA ? "HurdleA" : "HurdleB");
        auto& m = (*h)->addComponent<HorizontalMovement>();
        m.axis = "x";
        m.value = 4.0f;
        m.time = 1.0f;
        m.setEnabled(!startDisabled);
        auto& hit = (*h)->addComponent<HurdleDeath>();
        // A prefab with no content of its own; its name is enough for tests to find or count the
        // spawned effect.
        hit.Effect = Prefab{"Burst", {}};
      }
      course.car = &s.createObject("Car");
      // The car carries two tags: "ParentPlayer" on the root, which hurdles react to, and "Player"
      // on the child, which the start zone reacts to. Swapping them would make both handlers
      // ignore the car.
      course.car->setTag("ParentPlayer");
      course.car->transform().setPosition({1.0f, 2.0f, 3.0f});
      course.carCollider = &course.car->createChild("Body");
      course.carCollider->setTag("Player");
      course.zone = &s.createObject("Zone").addComponent<Hurdles>();
      // Just hurdle A is linked to the zone; hurdle B serves as the control that must stay put.
      course.zone->Hurdle = course.hurdleA;
    });
  }
  HurdleDeath& hit(Object* hurdle) { return *hurdle->getComponent<HurdleDeath>(); }
};

TEST_F(HurdleTest, HitHaltsHurdleHidesControlsAndCrashesTwoRealSecondsLaterEvenWhenPaused) {
  UIManager& hud = build();
  seconds(0.5);
  const Vec3 haltedAt = course.hurdleA->transform().localPosition();
  // Makes sure the hurdle was really under way before the hit, or the later check that it stands
  // still would prove nothing.
  ASSERT_GT(haltedAt.x, 0.5f);
  hit(course.hurdleA).onCollisionEnter(*course.car);
  ASSERT_NE(engine().activeScene()->find("Burst"), nullptr);
  EXPECT_EQ(engine().activeScene()->find("Burst")->transform().position(), Vec3(1.0f, 2.0f, 3.0f));
  EXPECT_FALSE(course.hurdleA->getComponent<HorizontalMovement>()->enabled());
  EXPECT_EQ(hud.controls->alpha, 0.0f);
  EXPECT_FALSE(hud.controls->blocksRaycasts);
  // Pausing drops the time scale to 0.001, so a delay on scaled time would take far longer. The
  // crash must still be absent at 1.9 s and done at 2.1 s, which fixes it to real time.
  hud.pauseFunction();
  seconds(1.9);
  EXPECT_EQ(course.hurdleA->transform().localPosition(), haltedAt);
  EXPECT_EQ(hud.gameFailed->anchoredPosition, Vec2(0.0f, 0.0f));  // slid in on real time
  EXPECT_FALSE(hud.gameOver);
  EXPECT_EQ(scene(), "Game Play");
  seconds(0.2);
  EXPECT_EQ(scene(), "Game Over");
  EXPECT_EQ(prefs().getString(keys::GameOver), "Crash");
  EXPECT_EQ(prefs().getInt(keys::Earning), 0);
}

TEST_F(HurdleTest, OnlyTheVehicleRootCountsAndASecondHitOfOneHurdleIsIgnored) {
  build();
  // The child collider must leave the hurdle unhit; otherwise the two root hits that follow would
  // be ignored as repeats and no longer test anything.
  hit(course.hurdleA).onCollisionEnter(*course.carCollider);
  EXPECT_FALSE(hit(course.hurdleA).Hardleshit);
  hit(course.hurdleA).onCollisionEnter(*course.car);
  hit(course.hurdleA).onCollisionEnter(*course.car);
  int bursts = 0;
  // Each comparison adds 0 or 1, so the total is the number of effects spawned at the scene's
  // root.
  for (const auto& root : engine().activeScene()->roots()) bursts += root->name() == "Burst";
  EXPECT_EQ(bursts, 1);
  EXPECT_TRUE(hit(course.hurdleA).isInvoking("crash"));
}

TEST_F(HurdleTest, TwoHurdlesHitWithinTwoSecondsEndTheRunOnceAsCrash) {
  build();
  int gameOverLoads = 0;
  // Registers "Game Over" again under the same name with a builder that counts its loads.
  engine().registerScene("Game Over", [&](Scene&) { ++gameOverLoads; });
  hit(course.hurdleA).onCollisionEnter(*course.car);
  seconds(1.0);
  hit(course.hurdleB).onCollisionEnter(*course.car);
  // The crashes fall due at 2 s and 3 s, and this runs on to 5 s, so a second load would have had
  // time to show up.
  seconds(4.0);
  EXPECT_EQ(gameOverLoads, 1);
  EXPECT_EQ(prefs().getString(keys::GameOver), "Crash");
}

TEST_F(HurdleTest, ACrashPendingAtRestartNeverReachesTheNextRunsHud) {
  build();
  hit(course.hurdleA).onCollisionEnter(*course.car);
  seconds(0.5);
  UIManager& next = build();  // the restart's fresh scene replaces the old one
  // The old crash was due 1.5 s into the new run, so three seconds go well past it.
  seconds(3.0);
  EXPECT_FALSE(next.gameOver);
  EXPECT_EQ(scene(), "Game Play");
}

TEST_F(HurdleTest, StartZoneStartsAWaitingHurdleOnceAndOnlyForThePlayer) {
  build(/*startDisabled=*/true);
  seconds(1.0);
  EXPECT_EQ(course.hurdleA->transform().localPosition().x, 0.0f);
  course.zone->onTriggerEnter(*course.car);  // the root is not the trigger collider
  seconds(0.5);
  EXPECT_EQ(course.hurdleA->transform().localPosition().x, 0.0f);
  course.zone->onTriggerEnter(*course.carCollider);
  EXPECT_TRUE(Log::contains("Start"));
  // Half of a one-second leg over 4 units puts the hurdle near 2; the 0.2 tolerance leaves room
  // for frame steps.
  seconds(0.5);
  const float x = course.hurdleA->transform().localPosition().x;
  EXPECT_NEAR(x, 2.0f, 0.2f);
  course.zone->onTriggerEnter(*course.carCollider);  // entering again does not restart the leg
  frames(1);
  EXPECT_GT(course.hurdleA->transform().localPosition().x, x);
  EXPECT_EQ(course.hurdleB->transform().localPosition().x, 0.0f);
}

TEST_F(HudTest, MotionPingPongsWithDelayBeforeEveryLegAndCrawlsWhenPaused) {
  Object* slider = nullptr;
  Object* gate = nullptr;
  hudScene([&](Scene& s) {
    slider = &s.createObject("Slider");
    auto& m = slider->addComponent<VerticalMovement>();
    m.axis = "y";
    m.value = 2.0f;
    m.time = 1.0f;
    m.delay = 0.5f;
    gate = &s.createObject("Gate");
    auto& r = gate->addComponent<HorizontalRotation>();
    r.axis = "y";
    r.value = 90.0f;
    r.time = 1.0f;
  });
  // The slider waits 0.5 s, moves for 1 s, then waits again until 2.0 s, while the gate turns
  // without pause. The checks fall at 0.4 s (slider still waiting), 1.0 s (gate at 90 degrees),
  // 1.55 s (slider at the far end) and 1.95 s (slider waiting there, gate almost back at 0).
  seconds(0.4);
  EXPECT_EQ(slider->transform().localPosition().y, 0.0f);  // the first delay
  seconds(0.6);
  EXPECT_NEAR(gate->transform().localEulerAngles().y, 90.0f, 3.0f);
  seconds(0.55);
  EXPECT_NEAR(slider->transform().localPosition().y, 2.0f, 0.05f);
  seconds(0.4);
  EXPECT_NEAR(slider->transform().localPosition().y, 2.0f, 0.05f);  // waits at the far end too
  EXPECT_NEAR(gate->transform().localEulerAngles().y, 0.0f, 5.0f);  // no delay: straight back
  engine().time().timeScale = 0.001f;
  const float y = slider->transform().localPosition().y;
  // Five real seconds at scale 0.001 are 0.005 s of game time, a tiny part of a one-second leg, so
  // the slider stays within the tolerance.
  seconds(5.0);
  EXPECT_NEAR(slider->transform().localPosition().y, y, 0.05f);
}

}  // namespace
}  // namespace sp::test
