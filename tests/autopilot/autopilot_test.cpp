// The autopilot component in a scene: it finds the player's vehicle, the parking spot and the
// moving hurdles itself, drives through the vehicle package's player controls, and hands the
// controls back when it stops.
#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot_rig.h"
#include "game/gameplay/HorizontalMovement.h"
#include "game/gameplay/HurdleDeath.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/tween/tween_system.h"
#include "platform/vehicle/player_controls.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicles.h"
#include "support/engine_fixture.h"

namespace sp::test {
namespace {

// Builds the course and the player's car for each test. The pointers below stay null until
// buildCourse() and are borrowed: they must not be followed once the scene is replaced.
class AutopilotTest : public EngineTest {
 protected:
  // The block's motion eases with tween::Ease, so the tween system is in place before any course
  // is built.
  AutopilotTest() { engine().addSystem(std::make_unique<TweenSystem>()); }

  static void box(Scene& s, const char* name, Vec3 at, Vec3 size, const char* tag = "Untagged") {
    Object& o = s.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = size;
  }

  // A straight road with a block that slides across it, and the bay at its end.
  void buildCourse() {
    scene([this](Scene& s) {
      // The top face lies at y = 0 and the road runs from z = -10 to 110, with its edges at x = -4
      // and 4.
      box(s, "Road", {0, -0.5f, 50}, {8, 1, 120});
      box(s, "Bay", {0, 0.05f, 90}, {3.4f, 0.1f, 6}, "Parking");
      Object& pivot = s.createObject("Hurdle");
      pivot.transform().setPosition({-9, 0, 40});
      Object& block = pivot.createChild("Block");
      auto& motion = block.addComponent<HorizontalMovement>();
      motion.axis = "x";
      motion.value = 8.0f;
      motion.time = 1.2f;
      motion.delay = 0.8f;
      motion.easeType = tween::Ease::InOutSine;
      auto& collider = block.addComponent<BoxCollider>();
      // At rest the box spans x = -10.5 to -7.5, clear of the road. Eight metres along x puts it
      // at -2.5 to 0.5, across the car's line at x = 0.
      collider.size = {3, 2, 2};
      collider.center = {0, 1, 0};
      hit = &block.addComponent<HurdleDeath>();
      pilot = &s.createObject("Autopilot").addComponent<Autopilot>();
      // The last waypoint is the bay's centre at the height of its top face, 0.05 + 0.1 / 2 = 0.1.
      pilot->waypoints = {{{0, 0, 0}, 8.0f}, {{0, 0, 70}, 8.0f}, {{0, 0.1f, 90}, 2.5f}};
    });
    vehicle::SpawnOptions o;
    o.registerAsPlayer = true;
    o.canControl = true;
    o.engineRunning = true;
    o.rootTag = "ParentPlayer";
    car = &vehicle::Vehicles::spawn(fleet().front(), {0, 0.7f, 0}, Quat{1, 0, 0, 0}, o);
  }

  HurdleDeath* hit = nullptr;
  Autopilot* pilot = nullptr;
  vehicle::VehicleController* car = nullptr;
};

TEST_F(AutopilotTest, DrivesPastTheSlidingBlockAndParksThroughThePlayersControls) {
  buildCourse();
  seconds(1.0);
  EXPECT_FALSE(PlayerControls::autopilotEngaged());
  EXPECT_NEAR(car->speedKmh(), 0.0f, 0.1f);  // not engaged: nobody drives
  pilot->engage();
  // driver() may still be null after engage(), so the loop tests it before asking for the phase.
  // It gives up after 3600 frames, and the checks below then fail.
  for (int i = 0; i < 60 * 60 && !(pilot->driver() && pilot->driver()->phase() == AutopilotDriver::Phase::Parked); ++i)
    frames(1);
  ASSERT_NE(pilot->driver(), nullptr);
  EXPECT_EQ(pilot->driver()->phase(), AutopilotDriver::Phase::Parked);
  EXPECT_FALSE(hit->Hardleshit);
  const Vec3 at = car->transform().position();
  EXPECT_NEAR(at.z, 90.0f, 2.5f);
  EXPECT_LT(angleBetween(car->transform().forward(), kForward), 5.0f);
  // Reaching Parked does not release the controls by itself here; disengage() does.
  EXPECT_TRUE(PlayerControls::autopilotEngaged());

  pilot->disengage();
  EXPECT_FALSE(PlayerControls::autopilotEngaged());
}

TEST_F(AutopilotTest, AHurdleWithAFarTargetStillGetsASweep) {
  buildCourse();
  frames(1);
  // Set before engage(), so the driver is made with the far target already in place. An int ends
  // near 2.1e9.
  for (HorizontalMovement* m : engine().findObjectsOfType<HorizontalMovement>()) m->value = 3e9f;  // past an int of samples
  pilot->engage();
  frames(2);
  EXPECT_NE(pilot->driver(), nullptr);
}

TEST_F(AutopilotTest, EngageOnStartTakesTheWheelAndDestroyingTheSceneReleasesIt) {
  // Set before the course is built, because this test never calls engage() itself.
  Autopilot::options().engageOnStart = true;
  buildCourse();
  frames(1);
  seconds(3.0);
  EXPECT_TRUE(pilot->engaged());
  EXPECT_TRUE(PlayerControls::autopilotEngaged());
  EXPECT_GT(car->speedKmh(), 5.0f);
  // Replaces the course with an empty scene, so pilot and car are not used after this; the checks
  // go through statics.
  scene();
  frames(1);
  EXPECT_EQ(Autopilot::instance, nullptr);
  EXPECT_FALSE(PlayerControls::autopilotEngaged());
}

}  // namespace
}  // namespace sp::test
