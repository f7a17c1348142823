/*
 * Checks parking from the car's downward ray to the end of the run. While the car stands on the
 * spot and lines up with it, the marker fills a little each frame; once full, the completion panel
 * slides in and two real seconds later the run ends as complete. The same ray resets or raises the
 * tyre grip's downforce, depending on whether there is ground below. The tests move the car by
 * hand with place() and count frames, because the fill goes by frames and not by seconds.
 */
#include "game/flow/GlobalScript.h"
#include "game/gameplay/HandleTyreGrip.h"
#include "game/gameplay/RayCastControllerScript.h"
#include "hud_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace sp::test {
namespace {

// Height at which the fixture parks the completion panel out of view; any lower value means that
// it has begun to slide in.
constexpr float kParkedY = 1400.0f;

// A road with a gap, a parking slab on the road (facing +z) and a car held in place as a
// kinematic body carrying the parking ray and the tyre grip.
class ParkingTest : public HudTest {
 protected:
  void SetUp() override {
    hudScene([this](Scene& s) {
      Object& road = s.createObject("Road");
      road.transform().setPosition({0.0f, -0.5f, 0.0f});
      road.transform().setLocalScale({10.0f, 1.0f, 40.0f});
      road.addComponent<BoxCollider>();
      Object& spot = s.createObject("Spot");
      spot.setTag("Parking");
      // A one-unit box with this position and scale has its top at -0.03 + 0.05 = 0.02, while the
      // road's top is at 0. The slab therefore lies slightly higher, and a ray from above meets it
      // first.
      spot.transform().setPosition({0.0f, -0.03f, 10.0f});
      spot.transform().setLocalScale({3.4f, 0.1f, 6.0f});
      spot.addComponent<BoxCollider>();
      car = &s.createObject("Car");
      // Kinematic, so gravity does not pull the car away from where place() puts it, even in
      // mid-air.
      car->addComponent<Rigidbody>().setKinematic(true);
      car->addComponent<BoxCollider>().size = {1.8f, 0.6f, 4.0f};
      grip = &car->addComponent<HandleTyreGrip>();
      ray = &car->addComponent<RayCastControllerScript>();
    });
    // Starts on plain road, well away from the spot at z = 10, so the marker is empty when a test
    // begins.
    place({0.0f, 0.5f, -10.0f}, 0.0f);
    frames(2);
  }
  void place(Vec3 at, float yaw) {
    car->transform().setPosition(at);
    car->transform().setEulerAngles({0.0f, yaw, 0.0f});
  }
  // Looks the HUD up on each call, so it follows a rebuilt scene instead of keeping a reference to
  // the old marker.
  Image& marker() { return *UIManager::instance->parkignImage; }

  Object* car = nullptr;
  HandleTyreGrip* grip = nullptr;
  RayCastControllerScript* ray = nullptr;
};

TEST_F(ParkingTest, AlignedFramesFillOneHundredthEachBelowFiveDegreesOnly) {
  struct Case {
    float yaw;
    bool fills;
  };
  // 4.9 and 5.1 lie on either side of the five-degree limit, and -4.9 shows that the turn may go
  // either way. At 180 the car is parallel to the bay but faces backwards, which does not count.
  for (const Case& c : {Case{0.0f, true}, Case{4.9f, true}, Case{-4.9f, true}, Case{5.1f, false}, Case{30.0f, false},
                        Case{180.0f, false}}) {
    // One frame on plain road empties the marker, so no case inherits the fill of the one before.
    place({0.0f, 0.5f, -10.0f}, 0.0f);
    frames(1);
    place({0.0f, 0.5f, 10.0f}, c.yaw);
    frames(10);
    EXPECT_NEAR(marker().fillAmount, c.fills ? 0.10f : 0.0f, 1e-4f) << c.yaw;
    EXPECT_EQ(marker().object().activeSelf(), c.fills) << c.yaw;
    // The ray reports the angle without its sign, so -4.9 is read as 4.9.
    EXPECT_NEAR(ray->lastAngle(), std::fabs(c.yaw), 0.01f);
  }
}

TEST_F(ParkingTest, MarkerEmptiesOnOtherGroundAndKeepsItsFillOverAGapOrWhenMisaligned) {
  place({0.0f, 0.5f, 10.0f}, 0.0f);
  frames(30);
  EXPECT_NEAR(marker().fillAmount, 0.30f, 1e-4f);
  place({0.0f, 0.5f, 10.0f}, 20.0f);  // on the spot, turned away
  frames(5);
  EXPECT_NEAR(marker().fillAmount, 0.30f, 1e-4f);
  place({0.0f, 9.0f, 10.0f}, 0.0f);  // nothing within 7 m below
  frames(5);
  EXPECT_NEAR(marker().fillAmount, 0.30f, 1e-4f);
  // Of the three ways to stop filling, plain ground below is the one that throws the progress
  // away.
  place({0.0f, 0.5f, 0.0f}, 0.0f);  // plain road
  frames(1);
  EXPECT_EQ(marker().fillAmount, 0.0f);
  EXPECT_FALSE(marker().object().activeSelf());
}

TEST_F(ParkingTest, RayResetsPressOverGroundAndGrowsItWithRollBlockedInTheAir) {
  Rigidbody& body = *car->getComponent<Rigidbody>();
  place({0.0f, 9.0f, 0.0f}, 0.0f);
  Log::clear();
  frames(3);
  // Each frame in the air adds 30000 to the base of 55000: three frames give 145000, the number
  // looked for in the log.
  EXPECT_EQ(grip->downforce, 55000.0f + 3 * 30000.0f);
  EXPECT_TRUE(Log::contains("145000"));
  EXPECT_EQ(body.constraints(), kFreezeRotationZ);
  place({0.0f, 0.5f, 0.0f}, 0.0f);
  // A single frame over ground is enough to drop the built-up downforce and release the roll lock.
  frames(1);
  EXPECT_EQ(grip->downforce, 55000.0f);
  EXPECT_EQ(body.constraints(), kConstraintsNone);
}

TEST_F(ParkingTest, FullMarkerSlidesThePanelAndCompletesTwoRealSecondsLaterEvenPaused) {
  place({0.0f, 0.5f, 10.0f}, 0.0f);
  frames(100);
  EXPECT_LT(marker().fillAmount, 1.0f);  // a hundred float steps of 0.01 fall just short of 1
  // The 101st step goes past 1 and is held there, which is why the next line can compare exactly.
  frames(1);
  EXPECT_EQ(marker().fillAmount, 1.0f);
  EXPECT_FALSE(marker().object().activeSelf());
  UIManager::instance->pauseFunction();  // the car stays aligned: one more call every frame
  seconds(1.9);
  EXPECT_LT(UIManager::instance->gameComplete->anchoredPosition.y, kParkedY);  // sliding in, on real time
  EXPECT_FALSE(UIManager::instance->endPosition);
  // Brings the total to 2.05 s, just past the two-second delay that was still pending at 1.9 s.
  seconds(0.15);
  EXPECT_EQ(scene(), "Game Over");
  EXPECT_EQ(prefs().getString(keys::GameOver), "LevelComplete");
  EXPECT_EQ(prefs().getInt(keys::Earning), 300);
}

TEST_F(ParkingTest, ACompletionPendingAtRestartNeverReachesTheNextRunsHud) {
  place({0.0f, 0.5f, 10.0f}, 0.0f);
  frames(101);
  ASSERT_EQ(marker().fillAmount, 1.0f);
  // The new scene has no car, so car, grip and ray still point at the old scene's objects and must
  // not be used from here on.
  UIManager& next = hudScene();  // restarted at once: the old run's calls go with its scene
  seconds(3.0);
  EXPECT_FALSE(next.endPosition);
  EXPECT_EQ(scene(), "Game Play");
}

TEST_F(ParkingTest, ParkFlagStopsTheFill) {
  GlobalScript::Park = true;
  place({0.0f, 0.5f, 10.0f}, 0.0f);
  frames(10);
  // The flag is static and outlives the scene, so it is cleared before the test ends; left on, it
  // would stop the fill in tests that run later.
  GlobalScript::Park = false;
  EXPECT_EQ(marker().fillAmount, 0.0f);
}

}  // namespace
}  // namespace sp::test
