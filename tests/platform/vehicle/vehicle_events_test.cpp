// The drive's moments as VehicleEvents finds them on a real car in a headless engine: hard
// braking skids, a jump lands, a wall scrapes, the gas pedal held down, and the run's moments
// reported by the game (a park only once).
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/vehicle/controller_settings.h"
#include "platform/vehicle/player_controls.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_events.h"
#include "platform/vehicle/vehicles.h"
#include "support/engine_fixture.h"

namespace sp::vehicle {
namespace {

class VehicleEventsTest : public test::EngineTest {
 protected:

  // A sedan on a big flat ground, standing at `at`, listened to.
  VehicleEvents& car(Vec3 at = {0, 0, 0}) {
    Scene& s = scene();
    Object& g = s.createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>().size = {400, 1, 400};
    static const VehicleTemplate sedan = loadVehicleTemplates(defaultVehiclesFile()).front();
    SpawnOptions opt;
    opt.registerAsPlayer = opt.canControl = opt.engineRunning = true;
    VehicleController& c = Vehicles::spawn(sedan, at, Quat{1, 0, 0, 0}, opt);
    VehicleEvents& e = *c.getComponent<VehicleEvents>();
    e.subscribe([this](const VehicleEvent& ev) { heard.push_back(ev); });
    frames(1);
    return e;
  }
  int count(Moment m, bool began = true) const {
    int n = 0;
    for (const VehicleEvent& e : heard) n += e.moment == m && e.began == began ? 1 : 0;
    return n;
  }
  std::vector<VehicleEvent> heard;
};

TEST_F(VehicleEventsTest, FullThrottleThenHardBrakingSkidsAndBothEnd) {
  VehicleEvents& events = car();
  seconds(0.5);
  PlayerControls::setAutopilot({.throttle = 1.0f});
  seconds(0.5);
  EXPECT_TRUE(events.state().fullThrottle);
  EXPECT_EQ(count(Moment::FullThrottle), 1);
  seconds(3.5);
  EXPECT_EQ(count(Moment::Skid), 0) << "driving straight on does not skid";
  PlayerControls::setAutopilot({.brake = 1.0f});
  frames(3);
  EXPECT_FALSE(events.state().fullThrottle);
  EXPECT_EQ(count(Moment::FullThrottle, false), 1);
  EXPECT_GT(events.state().skid, 0.0f);
  EXPECT_TRUE(events.state().sliding[kRearLeft] && events.state().sliding[kRearRight]);
  EXPECT_EQ(count(Moment::Skid), 1);
  PlayerControls::setAutopilot({});
  seconds(4);
  EXPECT_EQ(events.state().skid, 0.0f);
  EXPECT_EQ(count(Moment::Skid, false), 1);
}

TEST_F(VehicleEventsTest, DropOntoTheWheelsLandsOnceWithItsFallSpeed) {
  car({0, 3, 0});
  seconds(2);
  ASSERT_EQ(count(Moment::Land), 1);
  const VehicleEvent* land = nullptr;
  for (const VehicleEvent& e : heard)
    if (e.moment == Moment::Land) land = &e;
  EXPECT_GT(land->strength, 4.0f);  // about 7 m/s after a 2.7 m drop
  EXPECT_NEAR(land->point.y, 0.0f, 0.15f);  // on the ground
  EXPECT_EQ(count(Moment::Skid), 0);
}

TEST_F(VehicleEventsTest, DrivingAlongAWallScrapesWhereItTouches) {
  VehicleEvents& events = car();
  Object& wall = engine().activeScene()->createObject("Wall");
  wall.transform().setPosition({1.0f, 0.75f, 30.0f});
  wall.transform().setEulerAngles({0, -8, 0});  // leaning into the car's path
  wall.addComponent<BoxCollider>().size = {0.3f, 1.5f, 60.0f};
  seconds(0.5);
  PlayerControls::setAutopilot({.throttle = 1.0f});
  bool scraped = false;
  for (int i = 0; i < 400 && !scraped; ++i) {
    frames(1);
    scraped = events.state().scraping;
  }
  ASSERT_TRUE(scraped);
  EXPECT_GE(count(Moment::Scrape), 1);
  EXPECT_GT(events.state().scrapePoint.x, 0.5f);  // on the car's right, at the wall
}

TEST_F(VehicleEventsTest, ReportedMomentsReachListenersAndAParkCountsOnce) {
  VehicleEvents& events = car();
  events.reportCrash({1, 2, 3}, 0.5f);
  events.reportFall({0, -5, 0});
  events.reportPark({0, 0, 9});
  events.reportPark({0, 0, 9});
  EXPECT_EQ(count(Moment::Crash), 1);
  EXPECT_EQ(count(Moment::Fall), 1);
  EXPECT_EQ(count(Moment::Park), 1);
  EXPECT_TRUE(events.state().parked);
  EXPECT_EQ(VehicleEvents::of(*events.object().find("Cabin")), &events);
  // A listener that leaves while it hears does not stop the others hearing.
  int first = 0, second = 0;
  int handle = 0;
  handle = events.subscribe([&](const VehicleEvent&) { ++first; events.unsubscribe(handle); });
  events.subscribe([&](const VehicleEvent&) { ++second; });
  events.reportCrash({0, 0, 0});
  events.reportCrash({0, 0, 0});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

}  // namespace
}  // namespace sp::vehicle
